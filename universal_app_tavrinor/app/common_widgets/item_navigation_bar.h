#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "universal_app_tavrinor/i18n/app_localizations.h"

class Tr;

// The tabs of the sidebar and of the phone tab bar. QML reaches them as
// `NavigationBar.ItemNavigationBar.homeBar`; their lookups through the
// singleton NavigationBarItems.
namespace NavigationBar {
Q_NAMESPACE
QML_ELEMENT
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

// In index order: a tab's index (the main store's `indexNavBar`) is its position.
enum class ItemNavigationBar {
    homeBar,
    subscriptionsBar,
    ordersBar,
    settingsBar,
    balanceBar,
    personalSettings,
    settingsDesktop,
    chatBar,
};
Q_ENUM_NS(ItemNavigationBar)
}  // namespace NavigationBar

using ItemNavigationBar = NavigationBar::ItemNavigationBar;

struct ItemNavigationBarPayload {
    QString selectedIcon;  // asset paths
    QString icon;
    int tabIndex;
    QString route;  // "/subsriptions" is spelled so
    bool phoneBackground;
};

const ItemNavigationBarPayload &payload(ItemNavigationBar item);
// The tab's name; settingsBar and settingsDesktop are both "Settings".
QString fetchName(ItemNavigationBar item, const AppLocalizations &localizations);

// The tabs' lookups for QML, by the member's value:
// `NavigationBarItems.icon(NavigationBar.ItemNavigationBar.ordersBar)`,
// `NavigationBarItems.names[item]` in the current language.
// AppRoot builds the run's one (its QML singleton is in root_singletons.h).
class NavigationBarItems : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
public:
    explicit NavigationBarItems(Tr &tr, QObject *parent = nullptr);

    QStringList names() const;
    Q_INVOKABLE static QString icon(int item);
    Q_INVOKABLE static QString selectedIcon(int item);
    Q_INVOKABLE static int tabIndex(int item);
    Q_INVOKABLE static QString route(int item);
    Q_INVOKABLE static bool phoneBackground(int item);

signals:
    void namesChanged();

private:
    Tr &m_tr;
};
