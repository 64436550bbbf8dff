/*
 * Runs the proxy data source, built from the token store, both interceptors, the refresh
 * repository, a database and in-memory preferences, against the fake_backend program in its own
 * process over TLS. The routes file is written before the process starts. It serves each
 * active-proxy page only for its exact status, offset and limit with the first token, and answers
 * 401 to anything else, so a wrong query or a missing token shows up as an error. The tests walk
 * the pages, read the backend's request log to check queries and headers, and fetch the public IP
 * information from the same process.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include "data/network/auth/in_memory_token_store.h"
#include "data/network/auth/refresh_token_repository_impl.h"
#include "data/network/clients/proxy_app_server_api_client.h"
#include "data/remote/proxy/proxy_remote_data_source.h"
#include "data/storage/database/app_database.h"
#include "data/storage/database/local_store_module.h"
#include "data/storage/preference/app_preferences.h"
#include "shared/env_constants.h"
#include "support/test_support.h"
#include "tests/fixtures/fake_backend/fake_backend.h"

using json = nlohmann::ordered_json;

namespace {

// 250 proxies at 100 a page gives pages of 100, 100 and 50, so the walk ends on the short third
// page.
constexpr int kActiveProxies = 250;
constexpr int kPageSize = 100;

// The connection engine's walk: all active proxies in pages of 100, "offset"
// moving on by 100 until a page is empty or shorter than 100.
struct Walk {
    QList<PaginationResponseModel<ProxyModel>> pages;
    RemoteExceptionPtr error;
};

// The fake_backend program, run as a process over TLS with its own throw-away
// CA, serving the active proxies to the signed-in user only (the routes carry
// conditions on the query and the token) and answering as the IP-information
// service; the proxy data source over it as the application builds it.
class ProxyPageFlow : public ::testing::Test {
protected:
    // The routes must be written before start, because the process reads them from --routes. With
    // --port 0 the process picks a free port and reports it, with the path of its CA certificate,
    // in the first line it prints as JSON.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        writeRoutes();
        process.setProgram(test::binaryDir() + QStringLiteral("/tests/fixtures/fake_backend/fake_backend"));
        process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--tls"),
                              QStringLiteral("--cert-dir"), dir.filePath(QStringLiteral("certs")),
                              QStringLiteral("--routes"), dir.filePath(QStringLiteral("routes.json")),
                              QStringLiteral("--ip-info"), QStringLiteral("DE")});
        process.start();
        ASSERT_TRUE(process.waitForStarted(10'000));
        ASSERT_TRUE(test::waitUntil([&] { return process.canReadLine(); }, 20'000));
        const QByteArray line = process.readLine();
        const json ready = json::parse(line.constBegin(), line.constEnd());
        hostPort = QStringLiteral("127.0.0.1:%1").arg(ready["port"].get<int>());
        const auto ca = QSslCertificate::fromPath(QString::fromStdString(ready["ca"].get<std::string>()));
        // Exactly one CA certificate is expected. Trusting it lets the client accept the
        // certificate the process serves.
        ASSERT_EQ(ca.size(), 1);
        fake::TlsIdentity authority;
        authority.ca = ca.first();
        fake::TestCertificates::trust(authority);

        // The develop API host and the IP-information host both point at the one process, and the
        // develop flavor makes the client use the develop host.
        apiHost = std::make_unique<test::ScopedEnv>("TAVRINOR_API_HOST_DEVELOP", hostPort);
        ipInfoHost = std::make_unique<test::ScopedEnv>("TAVRINOR_IP_INFO_HOST", hostPort);
        EnvConstants::setFlavor(Flavor::develop);
        auto switcher = std::make_shared<ApiBaseUrlSwitcher>();
        // The store starts signed in with an email, a password and token-1, which is the token the
        // page routes require.
        tokens = std::make_shared<InMemoryTokenStore>(QStringLiteral("user@example.com"), QStringLiteral("pw-1"),
                                                      QStringLiteral("token-1"));
        auto client = std::make_shared<ProxyAppServerApiClient>(
            std::make_shared<AccessTokenInterceptor>(tokens),
            std::make_shared<UpdateTokenInterceptor>(tokens,
                                                     std::make_shared<RefreshTokenRepositoryImpl>(tokens, switcher)),
            switcher);
        // The database lives in the temporary directory. A proxy type saved there sets
        // typeProtocol during mapping, as the first test shows for id 150.
        database = std::make_shared<AppDatabase>(test::await(LocalStoreModule::provideStore(dir.path())));
        source = std::make_shared<ProxyRemoteDataSource>(std::make_shared<ProxyApiService>(client),
                                                         AppPreferences::createInMemory(), database);
    }
    void TearDown() override {
        // Puts back the production flavor changed in SetUp before the process is killed.
        EnvConstants::setFlavor(Flavor::production);
        process.kill();
        process.waitForFinished(5'000);
    }

    void writeRoutes() {
        json routes = json::array();
        // The offsets are 0, 100 and 200. Each page holds ids offset+1 up to min(offset+100, 250),
        // with port_http 8000+id and vless_enabled as the text "1".
        for (int offset = 0; offset < kActiveProxies; offset += kPageSize) {
            json page = json::array();
            for (int id = offset + 1; id <= std::min(offset + kPageSize, kActiveProxies); ++id)
                page.push_back({{"id", id}, {"ip", "203.0.113.1"}, {"port_http", 8000 + id}, {"vless_enabled", "1"}});
            routes.push_back({{"method", "GET"},
                              {"path", "/api/web/v1/1/proxies"},
                              {"when",
                               {{"query", {{"status", "active"}, {"offset", std::to_string(offset)}, {"limit", "100"}}},
                                {"headers", {{"authorization", "Bearer token-1"}}}}},
                              {"body", page}});
        }
        // This route has no conditions and is written last. It answers 401 "Token expired." to a
        // page request that matches none of the pages above.
        routes.push_back({{"method", "GET"},
                          {"path", "/api/web/v1/1/proxies"},
                          {"status", 401},
                          {"body", {{"detail", "Token expired."}}}});
        QFile file(dir.filePath(QStringLiteral("routes.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(json{{"routes", routes}}.dump()));
    }

    // Fetches offsets 0, 100, 200 and so on with limit 100. It stops at the first failure, keeping
    // the pages fetched so far, or after a page shorter than 100. An empty page also ends the
    // walk, since 0 is less than 100.
    Walk walkActiveProxies() {
        Walk walk;
        for (qint64 offset = 0;; offset += kPageSize) {
            const auto page = test::await(source->fetchProxy({{"status", "active"},
                                                              {"offset", offset},
                                                              {"limit", kPageSize},
                                                              {"with_tags", true},
                                                              {"with_access_ips", true}}));
            if (page.isFailure()) {
                walk.error = page.error();
                return walk;
            }
            walk.pages.append(page.value());
            if (page.value().items.size() < kPageSize) return walk;
        }
    }

    // Reads the backend's own log of received requests. Parsing without exceptions turns a bad
    // body into a discarded value, which then fails the array and size checks.
    json loggedRequests() {
        QNetworkAccessManager network;
        QNetworkReply *reply =
            network.get(QNetworkRequest(QUrl(QStringLiteral("https://%1/__fake/requests").arg(hostPort))));
        EXPECT_TRUE(test::waitUntil([&] { return reply->isFinished(); }, 10'000));
        const QByteArray text = reply->readAll();
        reply->deleteLater();
        return json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    }

    QTemporaryDir dir;
    QProcess process;
    QString hostPort;
    std::unique_ptr<test::ScopedEnv> apiHost;
    std::unique_ptr<test::ScopedEnv> ipInfoHost;
    std::shared_ptr<InMemoryTokenStore> tokens;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<ProxyRemoteDataSource> source;
};

}  // namespace

TEST_F(ProxyPageFlow, ASignedInWalkGetsEveryActiveProxyInThreePagesInBackendOrder) {
    // Only proxy 150 is marked Shadowsocks in the database, so its typeProtocol comes from there
    // while every other proxy stays none.
    test::await(database->saveProxyType(150, QStringLiteral("Shadowsocks")));

    const Walk walk = walkActiveProxies();
    ASSERT_FALSE(walk.error) << walk.error->toString().toStdString();
    ASSERT_EQ(walk.pages.size(), 3);
    EXPECT_EQ(walk.pages[0].items.size(), 100);
    EXPECT_EQ(walk.pages[1].items.size(), 100);
    EXPECT_EQ(walk.pages[2].items.size(), 50);
    EXPECT_TRUE(walk.pages[0].isNext);
    EXPECT_TRUE(walk.pages[1].isNext);
    EXPECT_FALSE(walk.pages[2].isNext);
    // Ids must run from 1 to 250 without a gap across the three pages, which shows the backend's
    // order is kept.
    qint64 expectedId = 1;
    for (const auto &page : walk.pages) {
        for (const ProxyModel &proxy : page.items) {
            EXPECT_EQ(proxy.id, expectedId);
            EXPECT_EQ(proxy.portHttp, 8000 + expectedId);
            EXPECT_TRUE(proxy.vlessEnabled);
            EXPECT_EQ(proxy.typeProtocol, expectedId == 150 ? TypeProxyEnum::shadowsocks : TypeProxyEnum::none);
            ++expectedId;
        }
    }
    EXPECT_EQ(expectedId, kActiveProxies + 1);

    const json requests = loggedRequests();
    ASSERT_TRUE(requests.is_array());
    // Exactly three logged requests means no 401, refresh or repeated page happened during the
    // signed-in walk.
    ASSERT_EQ(requests.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i]["method"], "GET");
        EXPECT_EQ(requests[i]["path"], "/api/web/v1/1/proxies");
        // The query keys go in this order, the booleans are sent as the text "true", and the
        // offset for request i is i times 100.
        EXPECT_EQ(requests[i]["query"],
                  json::parse(R"([["status","active"],["offset",")" + std::to_string(i * kPageSize) +
                              R"("],["limit","100"],["with_tags","true"],["with_access_ips","true"]])"));
        const json &headers = requests[i]["headers"];
        // The logged header name is Authorization with a capital letter, so the pair has to match
        // exactly.
        EXPECT_NE(std::find(headers.begin(), headers.end(), json::array({"Authorization", "Bearer token-1"})),
                  headers.end())
            << requests[i]["headers"].dump();
    }
}

TEST_F(ProxyPageFlow, SignedOutTheWalkStopsAtTheFirstPage) {
    // With the token and the email both cleared, the first page gets the 401 route and nothing is
    // left to sign in with. The walk ends with refreshTokenFailed and no pages.
    tokens->setAccessToken(QString());
    tokens->setEmail(QString());
    const Walk walk = walkActiveProxies();
    EXPECT_TRUE(walk.pages.isEmpty());
    EXPECT_EQ(walk.error, RemoteExceptions::refreshTokenFailed());
}

TEST_F(ProxyPageFlow, TheExitAddressComesFromTheIpInformationService) {
    // The process answers as the IP-information service with DE, and the data source returns it in
    // lower case with the loopback address. The request goes to "/" with no Authorization header.
    const auto info = test::await(source->fetchPublicIpInfo());
    ASSERT_TRUE(info.isSuccess()) << info.error()->toString().toStdString();
    EXPECT_EQ(info.value(), (PublicIpInfoModel{"127.0.0.1", "de"}));
    const json requests = loggedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"], "/");
    for (const auto &header : requests[0]["headers"]) EXPECT_NE(header[0], "Authorization");
}
