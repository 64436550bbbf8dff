/*
 * Supplies QML tests of the partner and check screens with two things. One is a fake speed-page
 * state whose values are set wholesale from QML maps and which records the calls made on it. The
 * other is a PartnerCheckStores singleton that builds real stores over scripted repositories. Its
 * domain locator holds the fake repositories with the settings repository swapped for one that
 * answers whatever lists a test stored. The fill methods store an answer and then await the
 * store's own check or speed call, so the store holds the results before QML reads them. Both
 * types are registered at application startup.
 */
#include "partner_check_qml_support.h"

#include <QQmlEngine>

#include "domain/domain_injection.h"
#include "domain/fakes/fake_repositories.h"
#include "domain/fakes/fake_repository_registration.h"
#include "scripted_partner_repository.h"
#include "shared/enum_traits.h"
#include "shared/service_locator.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/billing/balance_service.h"
#include "universal_app_tavrinor/app/logic/billing/balance_store.h"
#include "universal_app_tavrinor/app/logic/billing/partner_program_store.h"
#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/platform/clipboard.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"

namespace partnertest {

// The settings endpoints of the fakes, with the check and the speed test
// answering what a test put in.
class ScriptedCheckRepository : public DomainFakes::FakeSettingsRepository {
public:
    // These are the answers returned by checkProxy and checkSpeed below. The arguments those calls
    // receive are ignored.
    QList<ProxyCheckResultModel> checked;
    QList<CheckResultSpeedModel> measured;

    QCoro::Task<Result<QList<ProxyCheckResultModel>>> checkProxy(QList<CheckProxyModel>) override { co_return checked; }
    QCoro::Task<Result<QList<CheckResultSpeedModel>>> checkSpeed(QList<ProxyModel>, TypeProxyEnum) override {
        co_return measured;
    }
};

}  // namespace partnertest

namespace {

// Converts an enum from its name string, keeping the given fallback when the name is missing or
// unknown.
template <typename E>
E named(const QVariant &name, E fallback) {
    return enumFromName<E>(name.toString()).value_or(fallback);
}

// Builds a ProxyModel from a QML map. Missing keys give 0 or an empty string, and the two enums
// keep the model's defaults.
ProxyModel proxyOf(const QVariantMap &values) {
    ProxyModel proxy;
    proxy.id = values.value("id").toLongLong();
    proxy.ip = values.value("ip").toString();
    proxy.countryId = values.value("countryId").toString();
    proxy.ipType = named(values.value("ipType"), proxy.ipType);
    proxy.ipVersion = named(values.value("ipVersion"), proxy.ipVersion);
    proxy.dateEnd = values.value("dateEnd").toString();
    return proxy;
}

}  // namespace

// ---- the fake speed page view

FakeCheckSpeedScreenState::FakeCheckSpeedScreenState(QObject *parent)
    : CheckSpeedScreenState(parent),
      m_proxies(std::make_unique<ListModel<ProxyModel>>(ProxyService::remoteProxyRoles())) {}

// Replaces every value at once and emits changed a single time. The selected ids stay a QVariant
// list exactly as QML passed them.
void FakeCheckSpeedScreenState::setValues(const QVariantMap &values) {
    m_isInitProxy = values.value("isInitProxy").toBool();
    m_isLoading = values.value("isLoading").toBool();
    m_selected = values.value("selected").toList();
    QList<ProxyModel> proxies;
    for (const QVariant &proxy : values.value("proxies").toList()) proxies.append(proxyOf(proxy.toMap()));
    m_proxies->setItems(proxies);
    emit changed();
}

// Records the call, then removes the id if it is ticked and appends it otherwise.
void FakeCheckSpeedScreenState::toggle(qint64 proxyId) {
    m_calls << QStringLiteral("toggle %1").arg(proxyId);
    const qsizetype at = m_selected.indexOf(QVariant(proxyId));
    if (at >= 0) {
        m_selected.removeAt(at);
    } else {
        m_selected.append(proxyId);
    }
    emit changed();
}

// Only records the call; nothing is measured.
void FakeCheckSpeedScreenState::start() {
    m_calls << QStringLiteral("start");
    emit changed();
}

// ---- the stores

PartnerCheckStores::PartnerCheckStores(QQmlEngine *engine)
    : m_engine(engine),
      m_partner(std::make_shared<partnertest::ScriptedPartnerRepository>()),
      m_checks(std::make_shared<partnertest::ScriptedCheckRepository>()),
      m_domain(std::make_unique<ServiceLocator>()) {
    // The fakes are registered first, then the settings repository is swapped for m_checks, and
    // only then is injection configured, so the configuration runs over the swapped locator.
    DomainFakes::registerFakeRepositories(*m_domain);
    m_domain->unregister<SettingsRepository>();
    m_domain->registerSingleton<SettingsRepository>(m_checks);
    DomainInjection::configureInjection(*m_domain);
}

PartnerCheckStores::~PartnerCheckStores() = default;

// The scripted partner data is set from the map before the store is built. holdLoads keeps its
// loads waiting until releasePartnerLoads opens the gate.
PartnerProgramStore *PartnerCheckStores::newPartnerStore(const QVariantMap &values) {
    m_partner->info.referralUrls = values.value("links").toStringList();
    m_partner->info.couponPercent = values.value("couponPercent").toLongLong();
    m_partner->info.totalIncome = values.value("totalIncome").toDouble();
    m_partner->coupons.coupons = values.value("coupons").toStringList();
    m_partner->coupons.canCreate = values.value("canCreate").toBool();
    m_partner->holdLoads = values.value("holdLoads").toBool();
    auto *store = new PartnerProgramStore(
        std::make_shared<PartnerProgramService>(partnertest::ScriptedPartnerRepository::useCasesOver(m_partner)),
        AppRoot::of(m_engine).locator().get<Clipboard>(), QStringLiteral("tavrinor.com"),
        QStringLiteral("panel.tavrinor.com"));
    // Parented to this object and marked C++-owned, so QML's collector does not delete it; it
    // lives as long as the singleton.
    store->setParent(this);
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

// Clears the hold flag first, then opens the gate, so held loads proceed.
void PartnerCheckStores::releasePartnerLoads() {
    m_partner->holdLoads = false;
    m_partner->loadGate.open();
}

// The balance is fetched before the store is built, so the store starts with it. The shared
// pointer kept in m_balanceStores keeps the store alive behind the raw pointer returned.
BalanceStore *PartnerCheckStores::newBalanceStore(double partnerBalance) {
    m_partner->partnerBalance = partnerBalance;
    auto service = std::make_shared<BalanceService>(partnertest::ScriptedPartnerRepository::useCasesOver(m_partner));
    test::await(service->fetchBalance());
    auto store = std::make_shared<BalanceStore>(service, AppRoot::of(m_engine).locator().get<MainService>());
    m_balanceStores.push_back(store);
    QQmlEngine::setObjectOwnership(store.get(), QQmlEngine::CppOwnership);
    return store.get();
}

// The other services come from the app's locator, but proxyService is rebuilt over this object's
// domain locator, whose settings repository is m_checks.
SettingsStore *PartnerCheckStores::newSettingsStore() {
    ServiceLocator &locator = AppRoot::of(m_engine).locator();
    SettingsStore::Services services = SettingsStore::Services::from(locator);
    services.proxyService =
        std::make_shared<ProxyService>(std::make_shared<AppUseCases>(*m_domain), locator.get<ProxyRenewalHook>());
    auto *store = new SettingsStore(services, this);
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

// Replaces the scripted answer, then awaits a real check, so the store holds these rows. latencyUs
// is in microseconds.
void PartnerCheckStores::fillCheckResults(SettingsStore *store, const QVariantList &results) {
    m_checks->checked.clear();
    for (const QVariant &entry : results) {
        const QVariantMap values = entry.toMap();
        ProxyCheckResultModel result;
        result.host = values.value("host").toString();
        result.port = values.value("port").toLongLong();
        result.valid = values.value("valid").toBool();
        result.latency = std::chrono::microseconds(values.value("latencyUs").toLongLong());
        result.anonymity = named(values.value("anonymity"), result.anonymity);
        result.protocol = named(values.value("protocol"), result.protocol);
        m_checks->checked.append(result);
    }
    test::await(store->checkProxy({CheckProxyModel{}}));
}

void PartnerCheckStores::fillSpeedResults(SettingsStore *store, const QVariantList &results) {
    m_checks->measured.clear();
    for (const QVariant &entry : results) {
        const QVariantMap values = entry.toMap();
        // A missing ping defaults to -1, which reads as unmeasured. A missing download or upload
        // gives 0, which also reads as a dash.
        m_checks->measured.append({proxyOf(values), values.value("ping", -1).toLongLong(),
                                   values.value("download").toDouble(), values.value("upload").toDouble()});
    }
    test::await(store->checkSpeed({ProxyModel{}}));
}

// Both types go under TavrinorTest 1.0. The singleton factory builds one instance per engine,
// bound to that engine.
void PartnerCheckStores::registerForQml() {
    qmlRegisterType<FakeCheckSpeedScreenState>("TavrinorTest", 1, 0, "FakeCheckSpeedScreenState");
    qmlRegisterSingletonType<PartnerCheckStores>("TavrinorTest", 1, 0, "PartnerCheckStores",
                                                 [](QQmlEngine *e, QJSEngine *) { return new PartnerCheckStores(e); });
}

namespace {
// In a QML test's executable the types are there before the first engine.
void registerPartnerCheckSupport() { PartnerCheckStores::registerForQml(); }
}  // namespace
// The registration runs when the QCoreApplication is constructed, before any QML engine loads a
// test.
Q_COREAPP_STARTUP_FUNCTION(registerPartnerCheckSupport)
