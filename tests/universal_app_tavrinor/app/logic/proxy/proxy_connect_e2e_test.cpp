// The main road end to end: the fake_backend program and the fake daemon
// executable run as real processes on free loopback ports; the user signs in
// through the sign-in store, the main shell loads the proxies, one is chosen,
// a tap connects through the daemon and a second tap disconnects.
#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTemporaryDir>

#include "data/data_injection.h"
#include "data/storage/fake_secret_key_store.h"
#include "domain/domain_injection.h"
#include "shared/app_logger.h"
#include "shared/env_constants.h"
#include "shared/service_locator.h"
#include "singbox_bridge/daemon/fake_service_setup.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "singbox_bridge/daemon/singbox_desktop.h"
#include "support/test_support.h"
#include "tests/fixtures/fake_backend/fake_backend_process.h"
#include "universal_app_tavrinor/app/logic/auth/auth_store.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/router/app_routes.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/route_scope.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace {

using json = nlohmann::json;

// The account the fake backend's demo data is started for; its password reaches the backend
// through the environment in SetUp.
const QString kEmail = QStringLiteral("demo@example.com");
const QString kPassword = QStringLiteral("Pw-e2e-Sigma-41");
// What the demo data set hands out: its tokens and the proxies' passwords.
const QStringList kBackendSecrets = {QStringLiteral("demo-access-token"), QStringLiteral("demo-refresh-token"),
                                     QStringLiteral("Pw799819"), QStringLiteral("Pw807738"),
                                     QStringLiteral("Pw815657")};

// Every debug, warning and error line of the process while it lives.
class DebugOutput {
public:
    // Installs itself as the Qt message handler and becomes the single current sink; the
    // destructor restores the previous handler.
    DebugOutput() {
        s_current = this;
        m_previous = qInstallMessageHandler(&DebugOutput::handle);
    }
    ~DebugOutput() {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QString text() const {
        QMutexLocker lock(&m_mutex);
        return m_text;
    }

private:
    // Lines are appended and not passed on to the previous handler. The mutex covers messages
    // logged from other threads while text() reads.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &line) {
        // Messages that arrive after the capture is destroyed are dropped.
        if (!s_current) return;
        QMutexLocker lock(&s_current->m_mutex);
        s_current->m_text += line + QLatin1Char('\n');
    }
    static inline DebugOutput *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QString m_text;
};

class ConnectRoad : public ::testing::Test {
protected:
    void SetUp() override {
        appLogger().clearHistory();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FAKE_BACKEND_DEMO_PASSWORD"), kPassword);
        ASSERT_TRUE(backend.start(json::array(), {QStringLiteral("--demo"), kEmail}, environment));
        backend.trustProcessWide();
        // The primary, fallback, develop and ip-info hosts all point at the one backend, and the
        // ScopedEnv objects stay alive in `hosts` for the whole test.
        for (const char *name : {"TAVRINOR_API_HOST_PRIMARY", "TAVRINOR_API_HOST_FALLBACK", "TAVRINOR_API_HOST_DEVELOP",
                                 "TAVRINOR_IP_INFO_HOST"})
            hosts.push_back(std::make_unique<test::ScopedEnv>(name, backend.hostPort()));
        // The develop flavor logs every request and answer: the log must still hold no secret.
        EnvConstants::setFlavor(Flavor::develop);
        SingboxClient::resetForTesting();
        // Every desktop client is created against the fake daemon's control port and service
        // options.
        SingboxClient::setPlatformFactory([this] {
            SingboxDesktop::Options options;
            options.controlPort = daemon.port();
            options.service = daemon.serviceOptions();
            return SingboxDesktop::create(options);
        });

        ServiceLocator &locator = serviceLocator();
        // The process-wide locator is emptied, then rebuilt in layers: hooks, data with the
        // temporary directory and fake key store, domain, then app.
        locator.reset();
        FeatureHooks::registerHooks(locator);
        test::await(DataInjection::configureInjection(locator, {dataDir.path(), keys}));
        DomainInjection::configureInjection(locator);
        AppInjection::configureInjection(locator);
        test::await(locator.get<BillingHook>()->initialize());
        auto session = locator.get<SessionService>();
        // The router's guard lets the main flow through only while the session allows it.
        router =
            std::make_unique<Router>(AppRoutes::table(locator), [session] { return session->canAccessMainFlow(); });
        locator.get<NavigationService>()->setRouter(router.get());
        locator.get<NavigationService>()->attachSnackBarHost();
    }

    void TearDown() override {
        // The router goes first, and a few event-loop passes let queued work end before the
        // services it uses are cleared.
        router.reset();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        serviceLocator().reset();
        SingboxClient::resetForTesting();
        EnvConstants::setFlavor(Flavor::production);
    }

    // Members are destroyed in reverse order, so the router, hosts, daemon and backend go before
    // the debug capture, and their teardown output is still captured.
    test::ScopedTimeScale scale{0.25};
    DebugOutput debugOutput;
    QTemporaryDir dataDir;
    std::shared_ptr<FakeSecretKeyStore> keys = std::make_shared<FakeSecretKeyStore>();
    fake::FakeBackendProcess backend;
    mutable test::FakeServiceSetup daemon;
    std::vector<std::unique_ptr<test::ScopedEnv>> hosts;
    std::unique_ptr<Router> router;
};

TEST_F(ConnectRoad, SignInChooseConnectAndDisconnect) {
    // Sign in as the user does.
    router->go(QStringLiteral("/login"));
    // The sign-in route's scope owns the AuthStore, and the QPointer becomes null if the scope
    // destroys it on navigation.
    RouteScope *signIn = router->scopeOf(QStringLiteral("signIn"));
    ASSERT_NE(signIn, nullptr);
    QPointer<AuthStore> auth = signIn->get<AuthStore>().get();
    auth->emailController()->setText(kEmail);
    auth->passwordController()->setText(kPassword);
    test::await(auth->verificationLoginParameters());
    ASSERT_EQ(router->currentLocation(), QStringLiteral("/home"));

    // The main shell loads the proxies; the home screen's store shows them.
    RouteScope *main = router->scopeOf(QStringLiteral("main"));
    ASSERT_NE(main, nullptr);
    const auto proxyService = serviceLocator().get<ProxyService>();
    // Waits up to 20 seconds for the three demo proxies to load and for initialisation to end.
    ASSERT_TRUE(test::waitUntil(
        [&] { return proxyService->remoteProxies().size() == 3 && !proxyService->isInitialising(); }, 20000));
    const auto store = main->get<ProxyStore>();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->proxyList().size(), 3);

    // Choose the German proxy and connect.
    proxyService->setSelectedProxy(store->proxyList()[1]);
    ASSERT_TRUE(test::waitUntil([&] { return store->stateProxy() == StateProxy::off; }, 20000));
    test::await(store->onTapMainButton());
    ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
    const auto starts = daemon.fake().entries("call", "StartService");
    ASSERT_EQ(starts.size(), 1u);
    // The profile sent with the single StartService call is parsed to find the outbound that the
    // "proxy" selector defaults to.
    const json profile = json::parse(starts[0]["request"]["configContent"].get<std::string>());
    std::string selected;
    for (const json &outbound : profile["outbounds"])
        if (outbound.value("tag", std::string()) == "proxy") selected = outbound.value("default", std::string());
    EXPECT_EQ(selected, "http-102");
    EXPECT_EQ(store->displayedIp(), QStringLiteral("198.51.100.12"));

    // The second tap disconnects.
    test::await(store->onTapMainButton());
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(daemon.fake().entries("call", "StopService").size(), 1u);

    // No secret in the in-app log or the debug output.
    QString logged = debugOutput.text();
    for (const auto &entry : appLogger().history()) logged += entry.text + entry.errorObject + QLatin1Char('\n');
    EXPECT_TRUE(logged.contains(QStringLiteral("/proxies"))) << "the develop flavor logs its requests";
    // The sign-in password, the demo tokens and the proxies' passwords must each be absent.
    for (const QString &secret : QStringList{kPassword} + kBackendSecrets)
        EXPECT_FALSE(logged.contains(secret)) << secret.toStdString() << " in the log";
}

}  // namespace
