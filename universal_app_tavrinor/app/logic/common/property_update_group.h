#pragma once

#include <QProperty>

// Groups the changes of bindable properties made while it lives: bindings
// and change signals see them all at once when the outermost group ends, on
// every path out of the scope (Qt 6.4 has no QScopedPropertyUpdateGroup).
// Groups nest.
class PropertyUpdateGroup {
public:
    PropertyUpdateGroup() { Qt::beginPropertyUpdateGroup(); }
    ~PropertyUpdateGroup() { Qt::endPropertyUpdateGroup(); }
    PropertyUpdateGroup(const PropertyUpdateGroup &) = delete;
    PropertyUpdateGroup &operator=(const PropertyUpdateGroup &) = delete;
};
