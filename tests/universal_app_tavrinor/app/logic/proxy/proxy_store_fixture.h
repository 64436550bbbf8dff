#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "data/network/clients/proxy_app_server_api_client.h"
#include "data/remote/proxy/proxy_remote_data_source.h"
#include "data/remote/proxy/proxy_repository_impl.h"
#include "data/remote/remote_test_support.h"
#include "data/storage/database/app_database.h"
#include "data/storage/database/local_store_module.h"
#include "data/storage/fake_secret_key_store.h"
#include "data/storage/preference/app_preferences.h"
#include "data/storage/preference/json_preference_store.h"
#include "data/storage/repositories/local_proxy_repository_impl.h"
#include "domain/domain_injection.h"
#include "domain/fakes/fake_repository_registration.h"
#include "shared/service_locator.h"
#include "singbox_bridge/daemon/fake_service_setup.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "singbox_bridge/daemon/singbox_desktop.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/proxy/vpn_traffic_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/vpn/proxy_vpn_core.h"

namespace proxystoretest {

using json = nlohmann::ordered_json;

// The real own-proxy store whose password read can be made to fail as a
// broken encrypted store would.
class BreakableLocalProxyRepository : public LocalProxyRepositoryImpl {
public:
    using LocalProxyRepositoryImpl::LocalProxyRepositoryImpl;
    bool failPasswordRead = false;
    QCoro::Task<std::optional<QString>> fetchPassword(QString secretId) override {
        if (failPasswordRead) throw std::runtime_error("the encrypted store cannot be read");
        auto reading = LocalProxyRepositoryImpl::fetchPassword(std::move(secretId));
        co_return co_await std::move(reading);
    }
};

// A store whose profile build fails with something else than a share-link error.
class StoreWithBrokenBuilder : public ProxyStore {
public:
    using ProxyStore::ProxyStore;

protected:
    ProfileBuild profileBuild() const override {
        return [](TypeProxyEnum, const ProxyModel &, const QStringList &, const QList<ProxyModel> &) -> QString {
            throw std::logic_error("builder broke");
        };
    }
};

// The proxy store over the application's real services: the proxy endpoints
// and the IP-information service on the in-process fake backend, own proxies
// in a temporary SQLite file and preference file, the engine behind the fake
// daemon executable; every other repository an in-memory fake. Snack bars
// have a host and are recorded; time runs at a quarter (the daemon's profile
// check must still come up within its scaled wait beside a loaded suite).
class ProxyStoreTest : public remotetest::OneBackend {
protected:
    static constexpr double kScale = 0.25;

    void SetUp() override {
        OneBackend::SetUp();
        ASSERT_TRUE(dataDir.isValid());
        NetworkRequestHandler::resetForTesting();
        database = std::make_shared<AppDatabase>(test::await(LocalStoreModule::provideStore(dataDir.path())));
        preferences = std::make_shared<AppPreferences>(
            JsonPreferenceStore::open(dataDir.filePath(QStringLiteral("preferences.json"))),
            std::make_shared<FakeSecretKeyStore>());
        local = std::make_shared<BreakableLocalProxyRepository>(database, preferences);

        ServiceLocator &locator = serviceLocator();
        locator.reset();
        FeatureHooks::registerHooks(locator);
        DomainFakes::registerFakeRepositories(locator);
        locator.unregister<ProxyRepository>();
        locator.unregister<LocalProxyRepository>();
        locator.registerSingleton<ProxyRepository>(
            std::make_shared<ProxyRepositoryImpl>(std::make_shared<ProxyRemoteDataSource>(
                std::make_shared<ProxyApiService>(tokenClient<ProxyAppServerApiClient>()), preferences, database)));
        locator.registerSingleton<LocalProxyRepository>(local);
        DomainInjection::configureInjection(locator);
        AppInjection::configureInjection(locator);
        SnackBarQueue &queue = *locator.get<NavigationService>()->snackBars();
        queue.attachHost();
        QObject::connect(&queue, &SnackBarQueue::currentChanged, &context, [this, &queue] {
            if (queue.isVisible() && queue.serial() != lastSerial) {
                lastSerial = queue.serial();
                snackBars.append(queue.text());
            }
        });

        SingboxClient::resetForTesting();
        SingboxClient::setPlatformFactory([this] {
            SingboxDesktop::Options options;
            options.controlPort = daemon.port();
            options.service = daemon.serviceOptions();
            auto created = SingboxDesktop::create(options);
            desktop = created;
            return created;
        });

        backend.route("GET", QStringLiteral("/"), fake::ipInformation(QStringLiteral("de")));
        answer("GET", QStringLiteral("/proxies/ips"), fake::FakeRoute::json(200, json::array()));
        answer("GET", QStringLiteral("/proxies/ids"), fake::FakeRoute::json(200, json::array()));
        answer("GET", QStringLiteral("/mtproxies"), fake::FakeRoute::json(200, json::array()));
        answer("GET", QStringLiteral("/proxies/todays-traffic"), fake::FakeRoute::json(200, json::object()));
    }

    void TearDown() override {
        delete store.data();
        // Lets the work the store left behind end before the services go.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        // The engine goes once its last daemon call has ended (a status query
        // of the store's start ends at its deadline at the latest); its stream
        // loops then end on the next turns of the event loop. None of it may
        // be left waiting when the process ends.
        SingboxClient::resetForTesting();
        EXPECT_TRUE(test::waitUntil([this] { return desktop.expired(); }, 60000));
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        // The exit-address lookups a connect or disconnect set off.
        EXPECT_TRUE(remotetest::exchangesEnded());
        serviceLocator().reset();
        NetworkRequestHandler::resetForTesting();
        OneBackend::TearDown();
    }

    // `count` active German proxies from `firstId`, each with HTTP and SOCKS5
    // credentials, at addresses of the documentation range.
    static json proxies(int count, int firstId = 1) {
        auto list = json::array();
        for (int i = 0; i < count; ++i)
            list.push_back({{"id", firstId + i},
                            {"ip", "203.0.113." + std::to_string((firstId + i) % 250 + 1)},
                            {"country_id", "DE"},
                            {"port_http", 3128},
                            {"port_socks5", 1090},
                            {"username", "u"},
                            {"password", "proxy-Secret-9"}});
        return list;
    }
    // The list endpoint answers `all` page by page, by the query's offset and limit.
    void servePages(json all) {
        answer("GET", QStringLiteral("/proxies"), [all](const fake::RecordedRequest &request) {
            const int offset = request.queryValues(QStringLiteral("offset")).value(0, QStringLiteral("0")).toInt();
            const int limit = request.queryValues(QStringLiteral("limit")).value(0, QStringLiteral("100")).toInt();
            auto page = json::array();
            for (int i = offset; i < offset + limit && i < int(all.size()); ++i) page.push_back(all[i]);
            return fake::FakeRoute::json(200, page);
        });
    }
    QList<fake::RecordedRequest> requestsTo(const QString &path) const {
        QList<fake::RecordedRequest> found;
        for (const auto &request : backend.requests())
            if (request.path == api(path)) found.append(request);
        return found;
    }

    std::shared_ptr<ProxyService> proxyService() { return serviceLocator().get<ProxyService>(); }
    std::shared_ptr<SessionService> session() { return serviceLocator().get<SessionService>(); }

    // A store created as the main shell creates it; it records its states.
    template <typename Store = ProxyStore>
    ProxyStore *makeStore() {
        auto *created = new Store(ProxyStore::Services::from(serviceLocator()),
                                  serviceLocator().get<LocalizationService>()->current());
        states.clear();
        states.append(created->stateProxy());
        QObject::connect(created, &ProxyStore::stateProxyChanged, &context,
                         [this, created] { states.append(created->stateProxy()); });
        store = created;
        return created;
    }

    // The remote proxies of the list loaded, `selected` chosen.
    void selectRemote(const json &list, qint64 selected) {
        servePages(list);
        test::await(proxyService()->fetchProxyPage(QueryMap{{"status", "active"}}, std::nullopt, true));
        for (const ProxyModel &proxy : proxyService()->remoteProxies())
            if (proxy.id == selected) proxyService()->setSelectedProxy(proxy);
    }

    // An own proxy stored and chosen.
    LocalProxyModel addLocal(LocalProxyAuthenticationMethod method, TypeProxyEnum protocol = TypeProxyEnum::http,
                             const QString &password = QStringLiteral("local-Secret-3")) {
        LocalProxyModel model;
        model.name = QStringLiteral("office");
        model.host = QStringLiteral("198.51.100.20");
        model.port = 8080;
        model.protocol = protocol;
        model.authenticationMethod = method;
        model.createdAt = model.updatedAt = QStringLiteral("2026-03-01T10:00:00");
        if (method != LocalProxyAuthenticationMethod::ipAddress) model.username = QStringLiteral("alice");
        const LocalProxyModel created = test::await(proxyService()->createLocalProxy(
            model, method == LocalProxyAuthenticationMethod::ipAddress ? QString() : password));
        proxyService()->selectLocalProxy(created);
        return created;
    }

    bool waitForState(StateProxy state, int timeoutMs = 20000) {
        return test::waitUntil([&] { return store && store->stateProxy() == state; }, timeoutMs);
    }

    // The fake daemon's journal entries of `method` calls.
    std::vector<nlohmann::json> calls(const std::string &method) { return daemon.fake().entries("call", method); }
    std::string startedProfile(std::size_t index = 0) {
        const auto starts = calls("StartService");
        return index < starts.size() ? starts[index]["request"]["configContent"].get<std::string>() : std::string();
    }
    // The default of the selector "proxy" in a started profile.
    std::string selectorDefault(std::size_t index = 0) {
        const auto profile = nlohmann::json::parse(startedProfile(index), nullptr, false);
        if (!profile.is_object()) return {};
        for (const auto &outbound : profile.value("outbounds", nlohmann::json::array()))
            if (outbound.value("tag", std::string()) == "proxy") return outbound.value("default", std::string());
        return {};
    }

    test::ScopedTimeScale scale{kScale};
    QTemporaryDir dataDir;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<BreakableLocalProxyRepository> local;
    mutable test::FakeServiceSetup daemon;
    std::weak_ptr<SingboxDesktop> desktop;
    QPointer<ProxyStore> store;
    QList<StateProxy> states;
    QStringList snackBars;
    QObject context;
    int lastSerial = 0;
};

}  // namespace proxystoretest
