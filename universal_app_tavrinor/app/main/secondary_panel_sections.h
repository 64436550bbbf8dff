#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the secondary panel (the column between the sidebar and the page)
// shows for a selected tab, and how wide it is.
struct PanelSection {
    enum class Content {
        none,       // an empty column of the section's width
        navigator,  // the panel's own navigator (the proxy list and its pages)
        page,       // the QML type `type`, filling the column
        topPage,    // the QML type `type` at its own height, centred at the top
    };
    int width = 376;
    Content content = Content::none;
    QString type;

    bool operator==(const PanelSection &) const = default;
};

// The panel's table by tab index (the position of an ItemNavigationBar value);
// for QML `SecondaryPanelSections.section(index)`.
class SecondaryPanelSections : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static SecondaryPanelSections *create(QQmlEngine *, QJSEngine *);

    // An index outside the table gives an empty column of 376.
    static PanelSection section(int index);

    // {width, navigator: bool, type: the QML type or "", atTop: bool}
    Q_INVOKABLE static QVariantMap sectionFor(int index);

private:
    SecondaryPanelSections() = default;
};
