#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the secondary panel (the column between the sidebar and the page)
// shows for a selected tab, and how wide it is.
struct PanelSection {
    Q_GADGET
    QML_VALUE_TYPE(panelSection)
    Q_PROPERTY(int width MEMBER width)
    Q_PROPERTY(QString type MEMBER type)  // the QML type, or ""
    Q_PROPERTY(bool navigator READ navigator)
    Q_PROPERTY(bool atTop READ atTop)
public:
    enum class Content {
        none,       // an empty column of the section's width
        navigator,  // the panel's own navigator (the proxy list and its pages)
        page,       // the QML type `type`, filling the column
        topPage,    // the QML type `type` at its own height, centred at the top
    };
    int width = 376;
    Content content = Content::none;
    QString type;

    bool navigator() const { return content == Content::navigator; }
    bool atTop() const { return content == Content::topPage; }

    bool operator==(const PanelSection &) const = default;
};

// The panel's table by tab index (the position of an ItemNavigationBar value);
// for QML `SecondaryPanelSections.sectionFor(index)`.
class SecondaryPanelSections : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static SecondaryPanelSections *create(QQmlEngine *, QJSEngine *);

    // An index outside the table gives an empty column of 376.
    static PanelSection section(int index);

    Q_INVOKABLE static PanelSection sectionFor(int index) { return section(index); }

private:
    SecondaryPanelSections() = default;
};
