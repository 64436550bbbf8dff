/*
 * Gives the details pages' QML tests hooks into the run's service locator, reached through the
 * engine's AppRoot. Through these hooks a test makes settings stores, seeds a ProxyStore's detail
 * proxy from a map of fields, and reads or sets the fake proxy and settings repositories' recorded
 * calls and failure. Each method looks its fake up again on every call, so the engine must carry
 * an AppRoot whose locator holds those fakes. The type is registered with QML when
 * QCoreApplication starts.
 */
#include "proxy_pages_test_control.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include "domain/fakes/fake_repositories.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_detail_value.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"

namespace {
// The reference dynamic_cast throws std::bad_cast if the locator's ProxyRepository is not the
// fake, so a test run over real endpoints fails here at once.
DomainFakes::FakeProxyRepository &fakeProxies(QQmlEngine *engine) {
    return dynamic_cast<DomainFakes::FakeProxyRepository &>(*AppRoot::of(engine).locator().get<ProxyRepository>());
}
}  // namespace

SettingsStore *ProxyPagesTestControl::newSettingsStore() {
    // The store is parented to this control and built over the same locator services a run would
    // use.
    auto *store = new SettingsStore(SettingsStore::Services::from(AppRoot::of(m_engine).locator()), this);
    // With explicit C++ ownership, the JavaScript engine never collects the store it receives. The
    // store goes with this control, its parent.
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

void ProxyPagesTestControl::seedDetail(ProxyStore *store, const QVariantMap &fields) {
    // A key missing from the map falls back to the default beside it; a missing tags, accessIps,
    // suspendedTill or comment gives an empty list or string. A value that is not numeric becomes
    // 0 through toLongLong.
    ProxyModel proxy{.id = fields.value("id", 1).toLongLong(),
                     .ip = fields.value("ip", "203.0.113.5").toString(),
                     .countryId = fields.value("countryId", "de").toString(),
                     .portHttp = fields.value("portHttp", 3128).toLongLong(),
                     .portSocks5 = fields.value("portSocks5", 1090).toLongLong(),
                     .username = fields.value("username", "user5").toString(),
                     .password = fields.value("password", "proxy-Secret-9").toString(),
                     .orderId = fields.value("orderId", 4021).toLongLong(),
                     .autoRenewal = fields.value("autoRenewal", 0).toLongLong(),
                     .dateStart = fields.value("dateStart", "2026-01-10T09:30:00Z").toString(),
                     .dateEnd = fields.value("dateEnd", "2026-02-24T09:30:00Z").toString(),
                     .suspendedTill = fields.value("suspendedTill").toString(),
                     .tags = ProxyChips::tagsOf(fields.value("tags").toList()),
                     .accessIps = ProxyChips::accessIpsOf(fields.value("accessIps").toList()),
                     .comment = fields.value("comment").toString()};
    // Sets the detail straight on the store, so the page shows it without any fetch.
    store->setDetailProxy(proxy);
}

void ProxyPagesTestControl::failProxyEndpoints(bool fail) {
    // A server-defined remote exception with code 422 stands as the fake's failure, and false
    // clears it back to nullptr.
    fakeProxies(m_engine).failure = fail ? makeRemoteException(RemoteExceptionKind::serverDefined, 422) : nullptr;
}

QStringList ProxyPagesTestControl::proxyCalls() const { return fakeProxies(m_engine).calls; }

QStringList ProxyPagesTestControl::settingsCalls() const {
    return dynamic_cast<DomainFakes::FakeSettingsRepository &>(
               *AppRoot::of(m_engine).locator().get<SettingsRepository>())
        .calls;
}

void ProxyPagesTestControl::setCheckLoading(SettingsStore *store, bool loading) {
    // Writes the bindable itself, so QML sees the flag change with no check request made.
    store->isLoadingCheckProxyBindable().setValue(loading);
}

void ProxyPagesTestControl::registerForQml() {
    // Each engine gets its own instance, built by the factory around that engine.
    qmlRegisterSingletonType<ProxyPagesTestControl>(
        "TavrinorTest", 1, 0, "ProxyPagesControl",
        [](QQmlEngine *engine, QJSEngine *) { return new ProxyPagesTestControl(engine); });
}

namespace {
// In a QML test's executable the type is there before the first engine.
void registerProxyPagesTestControl() { ProxyPagesTestControl::registerForQml(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(registerProxyPagesTestControl)
