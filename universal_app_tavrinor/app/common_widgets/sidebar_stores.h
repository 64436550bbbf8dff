#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "universal_app_tavrinor/app/common_widgets/item_navigation_bar.h"

class MainStore;
class SettingsStore;
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/main/main_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/settings/settings_store.h")

// What the sidebar reads from and does with the main shell's stores: the
// tabs to show (by the session's state, which the settings store follows),
// the selected tab (`MainStore.indexNavBar`), and what a tap on a tab does.
// The main window wires it in QML:
//     SidebarStores { mainStore: routeScope.get("MainStore"); settingsStore: routeScope.get("SettingsStore") }
// Without a settings store the sidebar shows a guest's tabs; without a main
// store tab 0 is selected and taps do nothing.
class SidebarStores : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MainStore *mainStore READ mainStore WRITE setMainStore NOTIFY storesChanged)
    Q_PROPERTY(SettingsStore *settingsStore READ settingsStore WRITE setSettingsStore NOTIFY storesChanged)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY isGuestChanged)
    Q_PROPERTY(int indexNavBar READ indexNavBar NOTIFY indexNavBarChanged)
    // ItemNavigationBar values, in the order they stand.
    Q_PROPERTY(QVariantList items READ itemValues NOTIFY isGuestChanged)
    // The phone tab bar's tabs.
    Q_PROPERTY(QVariantList phoneItems READ phoneItemValues NOTIFY isGuestChanged)
public:
    explicit SidebarStores(QObject *parent = nullptr);
    ~SidebarStores() override;

    MainStore *mainStore() const;
    void setMainStore(MainStore *store);
    SettingsStore *settingsStore() const;
    void setSettingsStore(SettingsStore *store);

    virtual bool isGuest() const;
    virtual int indexNavBar() const;

    // A guest's tabs, or a signed-in user's.
    static QList<ItemNavigationBar> itemsFor(bool isGuest);
    QVariantList itemValues() const;
    static QList<ItemNavigationBar> phoneItemsFor(bool isGuest);
    QVariantList phoneItemValues() const;

    // Switches the main store's tab to the one of `item`, each tab on its
    // own route; the settings and profile tabs first reset their selection.
    Q_INVOKABLE void tap(int item);
    // The phone tab bar's tap: the tab's own index and route; false for the
    // support tab, whose chat the bar opens itself.
    Q_INVOKABLE bool tapPhone(int item);

signals:
    void storesChanged();
    void isGuestChanged();
    void indexNavBarChanged();

protected:
    // The stores' actions (a test's fake records them).
    virtual void switchTab(int index, const QString &route);
    // Selects the settings tab's default block; yields that block's route.
    virtual QString selectDefaultSettingsBlock();
    virtual void selectDefaultPersonalBlock();

private:
    QPointer<MainStore> m_mainStore;
    QPointer<SettingsStore> m_settingsStore;
    QMetaObject::Connection m_mainConnection;
    QMetaObject::Connection m_settingsConnection;
};
