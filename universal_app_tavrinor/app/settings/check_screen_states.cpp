/*
 * Holds the states of the settings check pages. The proxy check and speed test states start a
 * store operation through `spawn`, await it, and open the matching result block only if both the
 * page and the store still exist. The speed test state relays the proxy and settings stores'
 * signals as its own `changed`, through connections it rebuilds whenever a store is set. The
 * results state splits the store's check results into valid and invalid copies when the store is
 * set, and picks a list by filter.
 */
#include "universal_app_tavrinor/app/settings/check_screen_states.h"

#include "domain/entities/check_proxy_model.h"
#include "shared/enums/state_result_check_proxy.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/settings/check_rules.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"

// ---- the proxy check page

SettingsStore *CheckProxyScreenState::store() const { return m_store; }

void CheckProxyScreenState::setStore(SettingsStore *store) {
    if (m_store == store) return;
    m_store = store;
    emit storeChanged();
}

void CheckProxyScreenState::send() { spawn(sendProxies()); }

QCoro::Task<void> CheckProxyScreenState::sendProxies() {
    QPointer<SettingsStore> store = m_store;
    // The store is held in a local `QPointer`, so after the await it can be checked apart from
    // this object.
    if (!store || store->isLoadingCheckProxy()) co_return;
    TextFieldState *field = store->checkProxyController();
    field->unfocus();
    // The field may hold passwords: it is parsed here and never logged.
    QList<CheckProxyModel> proxies = parseMultipleCheckProxies(field->text());
    // An empty or unparsable field sends nothing and opens no results.
    if (proxies.isEmpty()) co_return;
    QPointer<CheckProxyScreenState> self(this);
    auto checking = store->checkProxy(std::move(proxies));
    co_await std::move(checking);
    // Results open only while both the page and the store still exist.
    if (!self || !store) co_return;
    store->openSelectedBlocks(SettingsBloks::resultCheckProxy);
}

void CheckProxyScreenState::popped() {
    // The field belongs to the store, so without this it would keep its text for the next visit.
    if (m_store) m_store->checkProxyController()->clear();
}

// ---- the speed test page

CheckSpeedScreenState::~CheckSpeedScreenState() {
    // The connections are dropped first, so clearing the ticks below does not signal back into
    // this object while it is destroyed.
    for (const QMetaObject::Connection &connection : m_connections) disconnect(connection);
    if (m_proxyStore) m_proxyStore->clearSelectedProxyList();
}

SettingsStore *CheckSpeedScreenState::settingsStore() const { return m_settingsStore; }
ProxyStore *CheckSpeedScreenState::proxyStore() const { return m_proxyStore; }

void CheckSpeedScreenState::setSettingsStore(SettingsStore *store) {
    if (m_settingsStore == store) return;
    m_settingsStore = store;
    follow();
}

void CheckSpeedScreenState::setProxyStore(ProxyStore *store) {
    if (m_proxyStore == store) return;
    m_proxyStore = store;
    follow();
}

void CheckSpeedScreenState::follow() {
    // Rebuilt from scratch on each store change, so a replaced store's signals no longer reach
    // this object.
    for (const QMetaObject::Connection &connection : m_connections) disconnect(connection);
    m_connections.clear();
    if (m_proxyStore) {
        m_connections << connect(m_proxyStore, &ProxyStore::isInitProxyChanged, this, &CheckSpeedScreenState::changed);
        m_connections << connect(m_proxyStore, &ProxyStore::selectedProxyListChanged, this,
                                 &CheckSpeedScreenState::changed);
    }
    if (m_settingsStore)
        m_connections << connect(m_settingsStore, &SettingsStore::isLoadingCheckSpeedChanged, this,
                                 &CheckSpeedScreenState::changed);
    // Every read property depends on the stores, so both signals fire.
    emit storesChanged();
    emit changed();
}

bool CheckSpeedScreenState::isInitProxy() const { return m_proxyStore && m_proxyStore->isInitProxy(); }

QAbstractItemModel *CheckSpeedScreenState::proxyList() const {
    return m_proxyStore ? m_proxyStore->proxyListModel() : nullptr;
}

QVariantList CheckSpeedScreenState::selectedProxyIds() const {
    return m_proxyStore ? m_proxyStore->selectedProxyIds() : QVariantList{};
}

bool CheckSpeedScreenState::isLoading() const { return m_settingsStore && m_settingsStore->isLoadingCheckSpeed(); }

void CheckSpeedScreenState::toggle(qint64 proxyId) {
    if (m_proxyStore) m_proxyStore->changeSelectedProxyById(proxyId);
}

void CheckSpeedScreenState::start() { spawn(measure()); }

QCoro::Task<void> CheckSpeedScreenState::measure() {
    QPointer<SettingsStore> store = m_settingsStore;
    if (!store || !m_proxyStore || store->isLoadingCheckSpeed()) co_return;
    // The ticked list is taken before the await, so ticks changed during the test do not affect
    // it.
    QList<ProxyModel> proxies = m_proxyStore->selectedProxyList();
    if (proxies.isEmpty()) co_return;
    QPointer<CheckSpeedScreenState> self(this);
    auto measuring = store->checkSpeed(std::move(proxies));
    co_await std::move(measuring);
    if (!self || !store) co_return;
    store->openSelectedBlocks(SettingsBloks::resultCheckSpeed);
}

// ---- the proxy check results

ResultCheckProxyState::ResultCheckProxyState(QObject *parent)
    : QObject(parent), m_valid(SettingsStore::checkProxyRoles()), m_invalid(SettingsStore::checkProxyRoles()) {}

SettingsStore *ResultCheckProxyState::store() const { return m_store; }

void ResultCheckProxyState::setStore(SettingsStore *store) {
    if (m_store == store) return;
    m_store = store;
    // The split is taken once here; later changes to the store's results reach these lists only
    // when a store is set again. With a null store both lists are empty.
    const CheckRules::ValiditySplit split =
        CheckRules::splitByValidity(store ? store->checkResultProxyList().items() : QList<ProxyCheckResultModel>{});
    m_valid.setItems(split.valid);
    m_invalid.setItems(split.invalid);
    emit storeChanged();
    // `shown` depends on the store for "all", so it is signalled too.
    emit filterChanged();
}

void ResultCheckProxyState::setFilter(int filter) {
    // Negative values, values at or past the member count, and the current filter are ignored, so
    // no change signal fires without a change.
    if (filter < 0 || filter >= int(enumValues<StateResultCheckProxy>().size()) || filter == m_filter) return;
    m_filter = filter;
    emit filterChanged();
}

ListModelBase *ResultCheckProxyState::shown() {
    switch (StateResultCheckProxy(m_filter)) {
        case StateResultCheckProxy::isValid:
            return &m_valid;
        case StateResultCheckProxy::isNotValid:
            return &m_invalid;
        case StateResultCheckProxy::all:
            break;
    }
    // "all" gives the store's own model, or null without a store.
    return m_store ? m_store->checkResultProxyListModel() : nullptr;
}
