/*
 * Adapts the main and settings stores to the sidebar and the phone tab bar. It relays their index
 * and guest signals and lists the tabs for the guest state as int values for QML. It also turns a
 * tap into a tab index and a route for the main store. Both stores are held through QPointer, so a
 * destroyed store reads as absent: guest tabs, index 0, and taps that do nothing. Taps reach the
 * stores through the protected virtual actions, which a subclass can replace.
 */
#include "universal_app_tavrinor/app/common_widgets/sidebar_stores.h"

#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/app/logic/main/main_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"

SidebarStores::SidebarStores(QObject *parent) : QObject(parent) {}

SidebarStores::~SidebarStores() = default;

MainStore *SidebarStores::mainStore() const { return m_mainStore; }

SettingsStore *SidebarStores::settingsStore() const { return m_settingsStore; }

void SidebarStores::setMainStore(MainStore *store) {
    if (store == m_mainStore) return;
    // Drops the old store's relay before the swap, so a former store no longer drives
    // indexNavBarChanged.
    disconnect(m_mainConnection);
    m_mainStore = store;
    if (store)
        m_mainConnection = connect(store, &MainStore::indexNavBarChanged, this, &SidebarStores::indexNavBarChanged);
    emit storesChanged();
    // The new store's index may differ from the old one, so readers are told now rather than at
    // the store's next change.
    emit indexNavBarChanged();
}

void SidebarStores::setSettingsStore(SettingsStore *store) {
    if (store == m_settingsStore) return;
    // Drops the old settings store's relay so its guest changes no longer reach this object.
    disconnect(m_settingsConnection);
    m_settingsStore = store;
    if (store)
        m_settingsConnection = connect(store, &SettingsStore::isGuestChanged, this, &SidebarStores::isGuestChanged);
    emit storesChanged();
    // isGuestChanged also refreshes items and phoneItems, which notify on it.
    emit isGuestChanged();
}

// Without a settings store the sidebar counts as a guest and shows the shorter list.
bool SidebarStores::isGuest() const { return !m_settingsStore || m_settingsStore->isGuest(); }

int SidebarStores::indexNavBar() const { return m_mainStore ? m_mainStore->indexNavBar() : 0; }

QList<ItemNavigationBar> SidebarStores::itemsFor(bool isGuest) {
    using I = ItemNavigationBar;
    // Guests get three sidebar tabs and signed-in users get six; settingsDesktop appears in both
    // lists.
    if (isGuest) return {I::homeBar, I::settingsDesktop, I::chatBar};
    return {I::homeBar, I::subscriptionsBar, I::ordersBar, I::settingsDesktop, I::personalSettings, I::chatBar};
}

namespace {
QVariantList values(const QList<ItemNavigationBar> &items) {
    QVariantList list;
    // Each item is stored as its int so QML can pass it straight back to tap or tapPhone.
    for (ItemNavigationBar item : items) list.append(int(item));
    return list;
}
}  // namespace

QVariantList SidebarStores::itemValues() const { return values(itemsFor(isGuest())); }

QList<ItemNavigationBar> SidebarStores::phoneItemsFor(bool isGuest) {
    using I = ItemNavigationBar;
    if (isGuest) return {I::homeBar, I::settingsBar, I::chatBar};
    return {I::homeBar, I::subscriptionsBar, I::ordersBar, I::settingsBar, I::chatBar};
}

QVariantList SidebarStores::phoneItemValues() const { return values(phoneItemsFor(isGuest())); }

bool SidebarStores::tapPhone(int item) {
    // Rejects values below 0 or above chatBar's number. It also rejects the chat tab, which the
    // phone bar opens itself.
    if (item < 0 || item > int(ItemNavigationBar::chatBar) || ItemNavigationBar(item) == ItemNavigationBar::chatBar)
        return false;
    // The phone bar takes the index and route straight from the item's payload, without tap's
    // block selection.
    switchTab(payload(ItemNavigationBar(item)).tabIndex, payload(ItemNavigationBar(item)).route);
    return true;
}

void SidebarStores::tap(int item) {
    using I = ItemNavigationBar;
    switch (ItemNavigationBar(item)) {
        case I::homeBar:
            switchTab(0, QStringLiteral("/home_desktop"));
            return;
        case I::subscriptionsBar:
            switchTab(1, QStringLiteral("/create_order"));
            return;
        case I::ordersBar:
            switchTab(2, QStringLiteral("/orders_desktop"));
            return;
        // settingsDesktop takes its route from the block the settings store selects as default, so
        // the block is selected before the switch.
        case I::settingsDesktop: {
            const QString route = selectDefaultSettingsBlock();
            switchTab(6, route);
            return;
        }
        // The personal block is reset first; the tab then always opens on /operations.
        case I::personalSettings:
            selectDefaultPersonalBlock();
            switchTab(5, QStringLiteral("/operations"));
            return;
        // These items use their payload's own index and route.
        case I::settingsBar:
        case I::balanceBar:
        case I::chatBar:
            switchTab(payload(I(item)).tabIndex, payload(I(item)).route);
            return;
    }
}

void SidebarStores::switchTab(int index, const QString &route) {
    if (m_mainStore) m_mainStore->switchTab(index, route);
}

QString SidebarStores::selectDefaultSettingsBlock() {
    // Without a settings store, the route comes from the settingsDesktop payload itself.
    if (!m_settingsStore) return payload(ItemNavigationBar::settingsDesktop).route;
    m_settingsStore->selectDefaultSettingsBlock();
    return payload(m_settingsStore->selectedBlock()).route;
}

void SidebarStores::selectDefaultPersonalBlock() {
    if (m_settingsStore) m_settingsStore->selectDefaultPersonalBlock();
}
