#pragma once

#include <QCoreApplication>
#include <QCoroSignal>
#include <QObject>
#include <QTemporaryDir>
#include <memory>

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
#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"

namespace proxytest {

// Opened by the test: a held backend call goes on.
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

// The real proxy repository whose list requests can be held back and then
// released one by one, in any order.
class HeldProxyRepository : public ProxyRepositoryImpl {
public:
    using ProxyRepositoryImpl::ProxyRepositoryImpl;

    bool holding = false;
    QList<std::shared_ptr<Gate>> gates;

    QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> fetchProxy(QueryMap query) override {
        if (holding) {
            const auto gate = std::make_shared<Gate>();
            gates.append(gate);
            co_await qCoro(gate.get(), &Gate::opened);
        }
        auto fetching = ProxyRepositoryImpl::fetchProxy(std::move(query));
        co_return co_await std::move(fetching);
    }
    void release(qsizetype index) { emit gates.at(index)->opened(); }
};

// The real local-proxy repository whose list read can be made to fail.
class FailingLocalProxyRepository : public LocalProxyRepositoryImpl {
public:
    using LocalProxyRepositoryImpl::LocalProxyRepositoryImpl;
    bool failFetch = false;
    QCoro::Task<QList<LocalProxyModel>> fetchAll() override {
        if (failFetch) throw std::runtime_error("database is locked");
        auto reading = LocalProxyRepositoryImpl::fetchAll();
        co_return co_await std::move(reading);
    }
};

// Writes down the bodies it gets and answers with `answer`.
class RecordingRenewalHook : public ProxyRenewalHook {
public:
    bool answer = true;
    QStringList calls;
    QCoro::Task<bool> autorenewProxies(BodyMap body) override {
        calls << QStringLiteral("autorenewProxies ") + QString::fromStdString(body.dump());
        co_return answer;
    }
    QCoro::Task<bool> autorenewProxy(BodyMap body, qint64 proxyId) override {
        calls << QStringLiteral("autorenewProxy %1 ").arg(proxyId) + QString::fromStdString(body.dump());
        co_return answer;
    }
    QCoro::Task<bool> renewProxies(BodyMap body) override {
        calls << QStringLiteral("renewProxies ") + QString::fromStdString(body.dump());
        co_return answer;
    }
};

// A proxy service over the real data layer: the proxy endpoints on the fake
// backend (also the IP-information service), local proxies in a temporary
// SQLite file and preference file; every other repository an in-memory fake.
class ProxyServiceFixture : public remotetest::OneBackend {
protected:
    void SetUp() override {
        OneBackend::SetUp();
        ASSERT_TRUE(dataDir.isValid());
        database = std::make_shared<AppDatabase>(test::await(LocalStoreModule::provideStore(dataDir.path())));
        preferences = std::make_shared<AppPreferences>(
            JsonPreferenceStore::open(dataDir.filePath(QStringLiteral("preferences.json"))),
            std::make_shared<FakeSecretKeyStore>());
        remote = std::make_shared<HeldProxyRepository>(std::make_shared<ProxyRemoteDataSource>(
            std::make_shared<ProxyApiService>(tokenClient<ProxyAppServerApiClient>()), preferences, database));
        local = std::make_shared<FailingLocalProxyRepository>(database, preferences);

        DomainFakes::registerFakeRepositories(locator);
        locator.unregister<ProxyRepository>();
        locator.unregister<LocalProxyRepository>();
        locator.registerSingleton<ProxyRepository>(remote);
        locator.registerSingleton<LocalProxyRepository>(local);
        DomainInjection::configureInjection(locator);
        service = std::make_unique<ProxyService>(std::make_shared<AppUseCases>(locator), hook);

        backend.route("GET", QStringLiteral("/"), fake::ipInformation(QStringLiteral("de")));
        backend.route("GET", api(QStringLiteral("/proxies/ips")), fake::FakeRoute::json(200, {"10.0.0.1"}));
        backend.route("GET", api(QStringLiteral("/proxies/ids")), fake::FakeRoute::json(200, {1, 2}));
        backend.route("GET", api(QStringLiteral("/mtproxies")),
                      fake::FakeRoute::json(200, {{{"id", 5}, {"secret", "mt-secret"}}}));
        backend.route("GET", api(QStringLiteral("/proxies/todays-traffic")),
                      fake::FakeRoute::json(200, nlohmann::ordered_json::object()));
    }

    void TearDown() override {
        // Lets the work the test left running end (a preference write joins
        // the next turn of the event loop) while the stack is still there.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        // And the requests it left on the wire (an exit-address lookup of
        // the start-up): none may still be connecting when the process ends.
        EXPECT_TRUE(remotetest::exchangesEnded());
        service.reset();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        OneBackend::TearDown();
    }

    // `count` active proxies with ids from `firstId`, each with HTTP credentials.
    static nlohmann::ordered_json proxies(int count, int firstId = 1) {
        auto list = nlohmann::ordered_json::array();
        for (int i = 0; i < count; ++i)
            list.push_back({{"id", firstId + i},
                            {"ip", "203.0.113." + std::to_string((firstId + i) % 250)},
                            {"port_http", 3128},
                            {"username", "u"},
                            {"password", "p-secret"}});
        return list;
    }
    void answerProxies(const nlohmann::ordered_json &list) {
        backend.route("GET", api(QStringLiteral("/proxies")), fake::FakeRoute::json(200, list));
    }
    QList<fake::RecordedRequest> requestsTo(const QString &path) const {
        QList<fake::RecordedRequest> found;
        for (const auto &request : backend.requests())
            if (request.path == api(path)) found.append(request);
        return found;
    }

    QTemporaryDir dataDir;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<HeldProxyRepository> remote;
    std::shared_ptr<FailingLocalProxyRepository> local;
    std::shared_ptr<RecordingRenewalHook> hook = std::make_shared<RecordingRenewalHook>();
    ServiceLocator locator;
    std::unique_ptr<ProxyService> service;
};

}  // namespace proxytest
