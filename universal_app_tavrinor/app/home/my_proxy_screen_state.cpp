/*
 * Holds the My proxy page's open menu and bulk-action state and drives the panel navigator's
 * sheets and pages for it. Each open call records which proxy the menu is for, with 0 meaning all
 * proxies, hides any sheet, and opens the menu's sheet type with the given properties plus source
 * and isDesktop. The sheets call back through chooseAction, selectPeriod, selectProtocol and the
 * local proxy edit and delete methods, which close the menu and forward to ProxyStore using the
 * remembered id. Bulk mode is the pair m_action and m_period: startBulk clears the store's
 * selection and sets them, applyBulk runs them on the selected proxies, and closeBulk sets the
 * action back to -1.
 */
#include "universal_app_tavrinor/app/home/my_proxy_screen_state.h"

#include <QColor>
#include <QQmlEngine>

#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/panel_navigator.h"

namespace {

// The panel of the run the page belongs to; without an engine (a test of
// the state alone) the program's.
std::shared_ptr<PanelNavigator> panel(const QObject *owner) {
    // With an engine, the navigator comes from that engine's application; otherwise it comes from
    // the global locator.
    if (QQmlEngine *engine = qmlEngine(owner)) return AppRoot::of(engine).locator().get<PanelNavigator>();
    ServiceLocator &locator = serviceLocator();
    // Returns null when no navigator is registered, and every caller checks for null before use.
    if (!locator.isRegistered<PanelNavigator>()) return nullptr;
    return locator.get<PanelNavigator>();
}

const char *sheetType(int menu) {
    static const char *const types[] = {"",
                                        "ActionProxyMenuWidget",
                                        "ActionProxyMenuWidget",
                                        "PeriodMenuWidget",
                                        "ProxyProtocolMenuWidget",
                                        "ProxyProtocolMenuWidget",
                                        "LocalProxyActionMenu"};
    // Indexed by the Menu's integer value; two menus can share one sheet type.
    return types[menu];
}

}  // namespace

MyProxyScreenState::MyProxyScreenState(QObject *parent) : QObject(parent) {}

MyProxyScreenState::~MyProxyScreenState() {
    // The bulk page goes with the page (a tab switch too): no tick outlives it.
    if (bulk() && m_store) m_store->clearSelectedProxyList();
}

void MyProxyScreenState::setStore(ProxyStore *store) {
    if (store == m_store) return;
    // Once, when the page hands its store (its engine is known by then): a
    // tap on the barrier closes the sheet without asking this state.
    const auto navigator = !m_store ? panel(this) : nullptr;
    if (navigator)
        connect(navigator.get(), &PanelNavigator::sheetChanged, this, [this, navigator = navigator.get()] {
            // Reacts only when the sheet became empty while a menu was still recorded as open,
            // that is, when it was closed outside closeMenu.
            if (!navigator->sheet().isEmpty() || m_openMenu.isEmpty()) return;
            m_openMenu.clear();
            emit openMenuChanged();
        });
    m_store = store;
    emit storeChanged();
}

void MyProxyScreenState::open(Menu menu, const QVariantMap &properties) {
    QVariantMap shown = properties;
    // The sheet is given this state as its source so that its choices can call back here.
    shown.insert(QStringLiteral("source"), QVariant::fromValue<QObject *>(this));
    shown.insert(QStringLiteral("isDesktop"), true);
    // The sheet before goes first: one sheet at a time, each opened anew.
    hideSheet();
    m_openMenu = QString::fromLatin1(sheetType(int(menu)));
    showSheet(m_openMenu, shown);
    emit openMenuChanged();
}

void MyProxyScreenState::closeMenu() {
    hideSheet();
    if (m_openMenu.isEmpty()) return;
    m_openMenu.clear();
    emit openMenuChanged();
}

void MyProxyScreenState::setAction(int action, int period) {
    m_action = action;
    m_period = period;
    emit actionChanged();
}

void MyProxyScreenState::openAllMenu() {
    m_menuProxyId = 0;
    // Id 0 marks the menu as being for all proxies; chooseAction and selectPeriod branch on it.
    open(Menu::all, {{QStringLiteral("isForAllProxy"), true}, {QStringLiteral("withAddProxy"), true}});
}

void MyProxyScreenState::openRowMenu(double proxyId) {
    // QML passes numbers as double; the id is truncated to qint64.
    m_menuProxyId = qint64(proxyId);
    open(Menu::row, {{QStringLiteral("isForAllProxy"), false}});
}

void MyProxyScreenState::openLocalMenu(double localId) {
    m_menuLocalId = qint64(localId);
    open(Menu::local);
}

void MyProxyScreenState::addProxy() {
    closeMenu();
    openPage(QStringLiteral("/local_proxy_form"));
}

void MyProxyScreenState::chooseAction(int actionIndex) {
    // Accepts only indexes from 0 up to moreDetails, and does nothing without a store.
    if (!m_store || actionIndex < 0 || actionIndex > int(ActionWithProxy::moreDetails)) return;
    const auto action = ActionWithProxy(actionIndex);
    const bool forAll = m_menuProxyId == 0;
    switch (action) {
        case ActionWithProxy::autoExtend:
        case ActionWithProxy::extend:
            // Remembers which action the period is for, so selectPeriod can tell renewal from
            // auto-renewal.
            m_periodAction = action;
            open(Menu::period, {{QStringLiteral("backAsCancel"), true}});
            return;
        case ActionWithProxy::changeType:
            // For all proxies, changing the type starts bulk mode with period 0 instead of opening
            // a protocol sheet.
            if (forAll) {
                closeMenu();
                startBulk(actionIndex, 0);
            } else {
                open(Menu::protocol, {{QStringLiteral("protocols"), m_store->availableProtocolsById(m_menuProxyId)}});
            }
            return;
        case ActionWithProxy::notes:
        case ActionWithProxy::moreDetails:
            // Notes and details need a single proxy; for all proxies the tap is ignored and the
            // menu stays open.
            if (forAll) return;
            closeMenu();
            m_store->setDetailProxyById(m_menuProxyId);
            openPage(action == ActionWithProxy::notes ? QStringLiteral("/notes") : QStringLiteral("/about_proxy"));
            return;
    }
}

void MyProxyScreenState::selectPeriod(int days) {
    closeMenu();
    if (!m_store) return;
    // Example: extend for proxy 42 with 30 days calls renewProxyById(42, 30); with id 0 it starts
    // bulk extend for 30 days.
    if (m_menuProxyId == 0)
        startBulk(int(m_periodAction), days);
    else if (m_periodAction == ActionWithProxy::extend)
        m_store->renewProxyById(m_menuProxyId, days);
    else
        m_store->setAutoRenewalById(m_menuProxyId, days);
}

void MyProxyScreenState::periodMenuCancelled() {
    // Going back from the period sheet reopens the menu it was opened from.
    if (m_menuProxyId == 0)
        openAllMenu();
    else
        openRowMenu(double(m_menuProxyId));
}

void MyProxyScreenState::selectProtocol(int protocolIndex) {
    // Read before closeMenu, which clears m_openMenu and would otherwise hide that the bulk
    // protocol sheet was open.
    const bool forSelected = m_openMenu == QLatin1String(sheetType(int(Menu::bulkProtocol))) && bulk();
    closeMenu();
    if (!m_store) return;
    if (forSelected)
        m_store->changeProtocolOfSelected(protocolIndex);
    else
        m_store->selectProxyProtocolById(m_menuProxyId, protocolIndex);
}

void MyProxyScreenState::editLocalProxy() {
    closeMenu();
    if (m_store) m_store->editLocalProxyById(m_menuLocalId);
}

void MyProxyScreenState::deleteLocalProxy() {
    closeMenu();
    if (m_store) m_store->deleteLocalProxyById(m_menuLocalId);
}

void MyProxyScreenState::applyBulk() {
    if (!m_store || !bulk()) return;
    switch (ActionWithProxy(m_action)) {
        case ActionWithProxy::extend:
            m_store->renewSelectedProxies(m_period);
            return;
        case ActionWithProxy::autoExtend:
            m_store->setAutoRenewalOfSelected(m_period);
            return;
        case ActionWithProxy::changeType: {
            const QVariantList common = m_store->selectedCommonProtocols();
            // An empty list of common protocols opens no sheet.
            if (!common.isEmpty()) open(Menu::bulkProtocol, {{QStringLiteral("protocols"), common}});
            return;
        }
        case ActionWithProxy::notes:
        case ActionWithProxy::moreDetails:
            return;
    }
}

void MyProxyScreenState::startBulk(int actionIndex, int period) {
    // Starting bulk mode begins with an empty selection.
    if (m_store) m_store->clearSelectedProxyList();
    setAction(actionIndex, period);
}

void MyProxyScreenState::closeBulk() {
    if (m_store) m_store->clearSelectedProxyList();
    setAction(-1, 0);
}

void MyProxyScreenState::showSheet(const QString &type, const QVariantMap &properties) {
    if (const auto navigator = panel(this)) navigator->openSheet(type, properties, QColor(0, 0, 0, 153));
}

void MyProxyScreenState::hideSheet() {
    // Closes only when a sheet is actually shown.
    if (const auto navigator = panel(this); navigator && !navigator->sheet().isEmpty()) navigator->closeSheet();
}

void MyProxyScreenState::openPage(const QString &name, const QVariantMap &arguments) {
    if (const auto navigator = panel(this)) navigator->open(name, arguments);
}
