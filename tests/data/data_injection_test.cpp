/*
 * Integration tests for DataInjection::configureInjection. The fixture starts a fake backend
 * process with a fixed route table and points the API and IP-information hosts at it through
 * scoped environment variables. It then registers the data block into a fresh ServiceLocator over
 * a temporary data directory. Tests resolve use cases, repositories, clients and mocks, compare
 * the backend's request log (through seenRequests) with the calls made, check which objects are
 * shared, and search the log and files for secrets. A separate test without the fixture shows that
 * an unusable database file makes registration throw DatabaseError and leaves the file as it was.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "data/data_injection.h"
#include "data/mock/auth_mock_data.h"
#include "data/mock/directory_mock_data_source.h"
#include "data/mock/orders_mock_data_source.h"
#include "data/mock/proxy_mock_data.h"
#include "data/mock/proxy_mock_data_source.h"
#include "data/network/clients/auth_app_server_api_client.h"
#include "data/network/clients/orders_app_server_api_client.h"
#include "data/network/clients/proxy_app_server_api_client.h"
#include "data/network/clients/settings_app_server_api_client.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/mappers/json_readers.h"
#include "data/remote/auth/auth_data_source.h"
#include "data/remote/settings/settings_data_source.h"
#include "data/remote/tickets/tickets_data_source.h"
#include "data/storage/database/app_database.h"
#include "data/storage/database/database_error.h"
#include "data/storage/database/local_store_module.h"
#include "data/storage/database/sqlite_database.h"
#include "data/storage/fake_secret_key_store.h"
#include "data/storage/preference/app_preferences.h"
#include "data/storage/storage_test_support.h"
#include "domain/domain_injection.h"
#include "domain/repositories/auth_repository.h"
#include "domain/repositories/directory_repository.h"
#include "domain/repositories/orders_repository.h"
#include "domain/repositories/proxy_repository.h"
#include "domain/repositories/settings_repository.h"
#include "domain/repositories/tickets_repository.h"
#include "domain/use_case_list.h"
#include "feature_billing/src/data/billing_injection.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"
#include "shared/env_constants.h"
#include "support/test_support.h"
#include "tests/fixtures/fake_backend/fake_backend_process.h"

using json = nlohmann::ordered_json;

namespace {

// Prefix of every backend API path; route() prepends it and seenRequests strips it, so
// expectations are written as short paths.
const QString kApi = QStringLiteral("/api/web/v1/1");
const QString kEmail = QStringLiteral("user@example.com");
// Distinctive values, so a log check cannot match them by chance.
const QString kPassword = QStringLiteral("Pw-5ecret-Delta");
// Tokens the fake POST /auth route returns; the first test expects the access token in
// AppPreferences but not in the preferences file's text.
const QString kAccess = QStringLiteral("acc-TOKEN-4b1d");
const QString kRefresh = QStringLiteral("ref-TOKEN-e93a");

std::string str(const QString &text) { return text.toStdString(); }

// One entry of the fake backend's table: method, full path under kApi, status and JSON body.
json route(const char *method, const QString &path, int status, const json &body) {
    return {{"method", method}, {"path", str(kApi + path)}, {"status", status}, {"body", body}};
}

// What the backend answers in these tests; anything else gets its 404.
json backendRoutes() {
    // Bodies reuse the mock data, so remote answers parse with the same readers as the mocks; [1]
    // selects the second proxy, whose id 3 the tests expect.
    return json::array({
        route("POST", QStringLiteral("/auth"), 200, {{"access_token", str(kAccess)}, {"refresh_token", str(kRefresh)}}),
        route("GET", QStringLiteral("/proxies"), 200, json::array({ProxyMockData::successProxyModel()[1]})),
        route("GET", QStringLiteral("/orders"), 200, ProxyMockData::successOrdersModel()),
        route("GET", QStringLiteral("/landing/countries"), 200,
              {{"countries", json::array({ProxyMockData::successCountriesModel()["data"][1]})}}),
        route("GET", QStringLiteral("/tickets"), 200,
              json::array({{{"id", 77}, {"title", "Proxy is slow"}, {"department", 1}, {"closed", false}}})),
        route("GET", QStringLiteral("/user"), 200,
              {{"id", 5}, {"email", str(kEmail)}, {"balance", 12550}, {"partner_balance", 0}}),
    });
}

// "METHOD /path" of every request the backend received, in order.
QStringList seenRequests(fake::FakeBackendProcess &backend) {
    QStringList seen;
    // Entries come in the order the backend logged them; a path outside kApi, such as the
    // IP-information "GET /", is kept whole.
    for (const json &request : backend.requests()) {
        QString path = QString::fromStdString(request["path"].get<std::string>());
        if (path.startsWith(kApi)) path = path.mid(kApi.size());
        seen << QString::fromStdString(request["method"].get<std::string>()) + QLatin1Char(' ') + path;
    }
    return seen;
}

// A fresh locator filled by the data block over a temporary data directory,
// the API and IP-information hosts pointing at the fake_backend program.
class DataInjectionTest : public ::testing::Test {
protected:
    // The host variables take the running backend's address, so start must come first;
    // configureInjection is awaited last so the locator is complete when a test body begins.
    void SetUp() override {
        // Drops earlier log lines so log checks see only this test's output.
        appLogger().clearHistory();
        ASSERT_TRUE(backend->start(backendRoutes(), {QStringLiteral("--ip-info"), QStringLiteral("DE")}));
        backend->trustProcessWide();
        // Held in optionals so each variable can be set only once the backend's host and port are
        // known.
        primaryHost.emplace("TAVRINOR_API_HOST_PRIMARY", backend->hostPort());
        fallbackHost.emplace("TAVRINOR_API_HOST_FALLBACK", backend->hostPort());
        ipInfoHost.emplace("TAVRINOR_IP_INFO_HOST", backend->hostPort());
        EnvConstants::setFlavor(Flavor::production);
        test::await(DataInjection::configureInjection(locator, {dataDir.path(), keys}));
    }

    // Shorthand so test bodies can await a coroutine of any result type.
    template <typename T>
    static T await(QCoro::Task<T> task) {
        return test::await(std::move(task));
    }

    // Members are destroyed in reverse order, so locator goes first, before the backend and the
    // data directory its objects refer to.
    QTemporaryDir dataDir;
    std::shared_ptr<FakeSecretKeyStore> keys = std::make_shared<FakeSecretKeyStore>();
    // A unique_ptr so a test can reset it and end the backend part way through.
    std::unique_ptr<fake::FakeBackendProcess> backend = std::make_unique<fake::FakeBackendProcess>();
    std::optional<test::ScopedEnv> primaryHost;
    std::optional<test::ScopedEnv> fallbackHost;
    std::optional<test::ScopedEnv> ipInfoHost;
    ServiceLocator locator;
};

}  // namespace

// The start-up's order: data block, domain block, billing block.
TEST_F(DataInjectionTest, EveryUseCaseResolvesAndEachRepositoryReachesItsStore) {
    DomainInjection::configureInjection(locator);
    test::await(configureBillingInjection(locator));
    // 74 is the number of use cases lookUpAll resolved; it must change whenever a use case is
    // registered or removed.
    EXPECT_EQ(domaintest::DomainUseCases::lookUpAll(locator), 74);
    const auto billing = locator.get<BillingUseCases>();
    ASSERT_NE(billing->fetchBalanceUseCase, nullptr);
    ASSERT_NE(billing->createPartnerCouponUseCase, nullptr);

    // The login reaches the fake POST /auth, and on success the token from that route is stored in
    // AppPreferences.
    const BodyMap login{{"email", str(kEmail)}, {"password", str(kPassword)}, {"p", 1}};
    ASSERT_TRUE(await(locator.get<RequestLoginUseCase>()->execute(login)).isSuccess());
    EXPECT_EQ(await(locator.get<AppPreferences>()->accessToken()), kAccess);

    const auto proxies = await(locator.get<FetchProxyUseCase>()->execute(QueryMap{{"limit", 100}, {"offset", 0}}));
    ASSERT_TRUE(proxies.isSuccess());
    ASSERT_EQ(proxies.value().items.size(), 1);
    EXPECT_EQ(proxies.value().items[0].id, 3);

    const auto orders = await(locator.get<FetchOrdersUseCase>()->execute(QueryMap{{"limit", 50}, {"offset", 0}}));
    ASSERT_TRUE(orders.isSuccess());
    ASSERT_EQ(orders.value().items.size(), 2);
    // 4829002399 exceeds 32 bits, so this also checks that order ids are read as 64-bit integers.
    EXPECT_EQ(orders.value().items[1].id, 4829002399LL);

    const auto countries = await(locator.get<FetchCountriesUseCase>()->execute());
    ASSERT_TRUE(countries.isSuccess());
    ASSERT_EQ(countries.value().size(), 1);
    EXPECT_EQ(countries.value()[0].code, QStringLiteral("de"));

    const auto tickets = await(locator.get<FetchTicketsUseCase>()->execute(QueryMap{{"limit", 10}, {"offset", 0}}));
    ASSERT_TRUE(tickets.isSuccess());
    ASSERT_EQ(tickets.value().items.size(), 1);
    EXPECT_EQ(tickets.value().items[0].id, 77);

    const auto balance = await(billing->fetchBalanceUseCase->execute());
    ASSERT_TRUE(balance.isSuccess());

    // A local proxy is stored locally only; the request list below shows that creating it sends
    // nothing.
    LocalProxyModel office{.name = QStringLiteral("office"),
                           .host = QStringLiteral("192.0.2.10"),
                           .port = 3128,
                           .username = QStringLiteral("me"),
                           .createdAt = QStringLiteral("2026-01-02T10:00:00.000"),
                           .updatedAt = QStringLiteral("2026-01-02T10:00:00.000")};
    const LocalProxyModel created =
        await(locator.get<CreateLocalProxyUseCase>()->execute(office, QStringLiteral("Local-Pw-1")));
    EXPECT_GT(created.localId, 0);
    EXPECT_EQ(await(locator.get<FetchLocalProxiesUseCase>()->execute()).size(), 1);
    // The row is in the database file under the data directory.
    auto file = SqliteDatabase::open(dataDir.filePath(QStringLiteral("local-store/local.sqlite3")));
    auto rows = file->prepare("SELECT name FROM LocalProxyLocal");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.text(0), QStringLiteral("office"));

    // One request per remote call above, in call order; the billing balance is the only GET /user.
    EXPECT_EQ(seenRequests(*backend),
              (QStringList{QStringLiteral("POST /auth"), QStringLiteral("GET /proxies"), QStringLiteral("GET /orders"),
                           QStringLiteral("GET /landing/countries"), QStringLiteral("GET /tickets"),
                           QStringLiteral("GET /user")}));
    // The preferences live in the data directory too, the secrets encrypted.
    const QByteArray preferences = storage_test::readFile(dataDir.filePath(QStringLiteral("preferences.json")));
    // The email is stored as plain text, while neither the access token nor the local proxy's
    // password appears in the file.
    EXPECT_TRUE(preferences.contains(str(kEmail).c_str()));
    EXPECT_FALSE(preferences.contains(str(kAccess).c_str()));
    EXPECT_FALSE(preferences.contains("Local-Pw-1"));
}

TEST_F(DataInjectionTest, SharedObjectsAndPerClientInterceptors) {
    // Preferences and database are shared singletons, whereas each AccessTokenInterceptor lookup
    // yields a new instance.
    EXPECT_EQ(locator.get<AppPreferences>(), locator.get<AppPreferences>());
    EXPECT_EQ(locator.get<AppDatabase>(), locator.get<AppDatabase>());
    EXPECT_NE(locator.get<AccessTokenInterceptor>(), locator.get<AccessTokenInterceptor>());

    const auto settings = locator.get<SettingsAppServerApiClient>();
    const auto proxy = locator.get<ProxyAppServerApiClient>();
    const auto orders = locator.get<OrdersAppServerApiClient>();
    // Each client holds its own two interceptors, shared with no other client; the auth client
    // carries only one.
    ASSERT_EQ(settings->ownInterceptors().size(), 2);
    ASSERT_EQ(proxy->ownInterceptors().size(), 2);
    for (const auto &interceptor : settings->ownInterceptors()) {
        EXPECT_FALSE(proxy->ownInterceptors().contains(interceptor));
        EXPECT_FALSE(orders->ownInterceptors().contains(interceptor));
    }
    EXPECT_EQ(locator.get<AuthAppServerApiClient>()->ownInterceptors().size(), 1);
    // Unlike the interceptors, the base-URL switcher is one object shared by the clients.
    EXPECT_EQ(settings->switcher(), locator.get<ApiBaseUrlSwitcher>());
    EXPECT_EQ(proxy->switcher(), locator.get<ApiBaseUrlSwitcher>());

    // SettingsDataSource exists only under the names remote and mock; an unnamed lookup throws
    // std::logic_error.
    EXPECT_FALSE(locator.isRegistered<SettingsDataSource>());
    EXPECT_THROW(locator.get<SettingsDataSource>(), std::logic_error);
    EXPECT_TRUE(locator.isRegistered<SettingsDataSource>("remote"));
    EXPECT_TRUE(locator.isRegistered<SettingsDataSource>("mock"));
    EXPECT_FALSE(locator.isRegistered<AuthDataSource>());
    EXPECT_NE(locator.get<AuthDataSource>("remote"), locator.get<AuthDataSource>("mock"));
    // Building clients and sources sends no request.
    EXPECT_TRUE(seenRequests(*backend).isEmpty());
}

// Building a repository builds its mock source(s) too, and nothing is sent.
TEST_F(DataInjectionTest, TheFirstRepositoryLookupCreatesItsMockWithoutARequest) {
    // From here on, records every object the locator creates with its registration name, which is
    // empty when unnamed.
    std::vector<std::pair<std::type_index, std::string>> created;
    locator.setCreationObserver(
        [&](std::type_index type, const std::string &name) { created.emplace_back(type, name); });
    const auto wasCreated = [&](std::type_index type, const std::string &name = {}) {
        return std::find(created.begin(), created.end(), std::make_pair(type, name)) != created.end();
    };

    // The first ProxyRepository lookup also creates its mock source and its API client.
    locator.get<ProxyRepository>();
    EXPECT_TRUE(wasCreated(typeid(ProxyMockDataSource)));
    EXPECT_TRUE(wasCreated(typeid(ProxyAppServerApiClient)));
    created.clear();
    const auto mock = locator.get<ProxyMockDataSource>();
    EXPECT_TRUE(created.empty()) << "the repository's mock is the one singleton";
    // The mock's default payload holds two proxies; the second has id 3, like the one row the fake
    // backend serves.
    ASSERT_EQ(mock->proxies().size(), 2);
    EXPECT_EQ(mock->proxies()[1].id, 3);

    locator.get<OrdersRepository>();
    EXPECT_TRUE(wasCreated(typeid(OrdersMockDataSource)));
    locator.get<DirectoryRepository>();
    EXPECT_TRUE(wasCreated(typeid(DirectoryMockDataSource)));
    // The directory mock holds every country of the shared mock data, not only the one the backend
    // returns.
    EXPECT_EQ(locator.get<DirectoryMockDataSource>()->countries().size(),
              ProxyMockData::successCountriesModel()["data"].size());
    locator.get<AuthRepository>();
    // The named sources a repository builds are its "mock" registrations, so the checks pass that
    // name.
    EXPECT_TRUE(wasCreated(typeid(AuthDataSource), "mock"));
    locator.get<SettingsRepository>();
    EXPECT_TRUE(wasCreated(typeid(SettingsDataSource), "mock"));
    locator.get<TicketsRepository>();
    EXPECT_TRUE(wasCreated(typeid(TicketsDataSource), "mock"));

    EXPECT_TRUE(seenRequests(*backend).isEmpty());
    EXPECT_FALSE(storage_test::loggedText().contains(QStringLiteral("quilvent")));
}

TEST_F(DataInjectionTest, UseCasesShareTheRepositoryOfTheDataBlock) {
    DomainInjection::configureInjection(locator);
    const auto first = locator.get<FetchProxyUseCase>();
    const auto second = locator.get<FetchProxyUseCase>();
    // Each use-case lookup yields a new object, yet all of them hold the one ProxyRepository
    // singleton.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->repository(), second->repository());
    EXPECT_EQ(first->repository(), locator.get<ProxyRepository>());

    // The domain block alone cannot resolve a use case: without the data block, building one
    // throws std::logic_error.
    ServiceLocator empty;
    DomainInjection::configureInjection(empty);
    EXPECT_THROW(empty.get<FetchProxyUseCase>(), std::logic_error);
}

// The repositories send every backend operation to the remote source, one
// request per call; only the notification settings come from the mock.
TEST_F(DataInjectionTest, EveryBackendOperationGoesToTheRemoteSource) {
    const auto auth = locator.get<AuthRepository>();
    const auto settings = locator.get<SettingsRepository>();
    const auto proxy = locator.get<ProxyRepository>();
    const auto orders = locator.get<OrdersRepository>();
    const auto directory = locator.get<DirectoryRepository>();
    const auto tickets = locator.get<TicketsRepository>();
    const BodyMap empty = BodyMap::object();
    const QueryMap page{{"limit", 10}, {"offset", 0}};

    // Each entry pairs the request the backend must log with the call that should cause it; the
    // list order is the expected log order.
    const std::vector<std::pair<QString, std::function<void()>>> calls{
        {QStringLiteral("POST /auth"),
         [&] {
             await(auth->requestLogin(BodyMap{{"email", str(kEmail)}, {"password", str(kPassword)}}));
         }},
        {QStringLiteral("POST /auth/user"), [&] { await(auth->requestRegistration(empty)); }},
        {QStringLiteral("POST /auth/reset-password-email-code"), [&] { await(auth->requestRecoveryPassword(empty)); }},
        {QStringLiteral("POST /auth/reset-password-code"),
         [&] { await(auth->requestConfirmationRecoveryPassword(empty)); }},
        {QStringLiteral("POST /auth/token"), [&] { await(auth->requestRefreshToken()); }},
        {QStringLiteral("GET /user"), [&] { await(settings->fetchUser()); }},
        {QStringLiteral("POST /set-password"),
         [&] {
             await(settings->updatePassword(BodyMap{{"password", "Pw-5ecret-Echo"}}));
         }},
        {QStringLiteral("GET /accessips"), [&] { await(settings->fetchAccessIp(page)); }},
        {QStringLiteral("PUT /accessips"), [&] { await(settings->createAccessIp(empty)); }},
        {QStringLiteral("DELETE /accessips/7"), [&] { await(settings->deleteAccessIp(7)); }},
        {QStringLiteral("GET /tags"), [&] { await(settings->fetchTags(page)); }},
        {QStringLiteral("PUT /tags"), [&] { await(settings->createTags(empty)); }},
        {QStringLiteral("DELETE /tags/8"), [&] { await(settings->deleteTags(8)); }},
        {QStringLiteral("GET /faq"),
         [&] {
             await(settings->fetchFAQ(QueryMap{{"lang", "en"}}));
         }},
        {QStringLiteral("POST /send-deletion-link"), [&] { await(settings->deleteAccount()); }},
        {QStringLiteral("GET /proxies"), [&] { await(proxy->fetchProxy(page)); }},
        {QStringLiteral("GET /proxies/count"), [&] { await(proxy->fetchProxyCount(QueryMap::object())); }},
        {QStringLiteral("GET /proxies/ids"), [&] { await(proxy->fetchProxyIds(page)); }},
        {QStringLiteral("GET /proxies/ips"), [&] { await(proxy->fetchProxyIps(page)); }},
        {QStringLiteral("GET /mtproxies"), [&] { await(proxy->fetchMtProxies(page)); }},
        {QStringLiteral("GET /proxies/todays-traffic"), [&] { await(proxy->fetchTodaysTraffic({3})); }},
        {QStringLiteral("POST /proxies/3/enable-protocol"),
         [&] { await(proxy->enableProtocol(3, QStringLiteral("vless"))); }},
        {QStringLiteral("POST /proxies/3/accessips"), [&] { await(proxy->putProxyAccessIp(empty, 3)); }},
        {QStringLiteral("DELETE /proxies/3/accessips/4"),
         [&] {
             await(proxy->deleteProxyAccessIp(QueryMap{{"proxy_id", 3}, {"accessip_id", 4}}));
         }},
        {QStringLiteral("POST /proxies/3/tags"), [&] { await(proxy->putProxyTags(empty, 3)); }},
        {QStringLiteral("DELETE /proxies/3/tags/5"),
         [&] {
             await(proxy->deleteProxyTags(QueryMap{{"proxy_id", 3}, {"tag_id", 5}}));
         }},
        {QStringLiteral("POST /proxy/3/comment"),
         [&] {
             await(proxy->changeNotes(BodyMap{{"content", "x"}}, 3));
         }},
        {QStringLiteral("GET /"), [&] { await(proxy->fetchPublicIpInfo()); }},
        {QStringLiteral("GET /tickets"), [&] { await(tickets->fetchTickets(page)); }},
        {QStringLiteral("GET /tickets/1284/messages"), [&] { await(tickets->fetchTicketMessages(1284, 10, 0)); }},
        {QStringLiteral("POST /ticket"),
         [&] {
             await(tickets->createTicket(
                 CreateTicketModel{.name = QStringLiteral("Subject"), .text = QStringLiteral("Text")}));
         }},
        {QStringLiteral("POST /tickets/1284/message"),
         [&] { await(tickets->createTicketMessage(1284, CreateTicketMessageModel{.text = QStringLiteral("Hi")})); }},
        {QStringLiteral("POST /tickets/1284/mark-viewed"), [&] { await(tickets->markTicketMessagesViewed(1284, 3)); }},
        {QStringLiteral("GET /orders"), [&] { await(orders->fetchOrders(page)); }},
        {QStringLiteral("GET /landing/countries"), [&] { await(directory->fetchCountries()); }},
        {QStringLiteral("GET /content"),
         [&] { await(directory->fetchContent(QStringLiteral("privacy_policy"), QStringLiteral("en"))); }},
    };
    QStringList expected;
    // The calls run one at a time while the expectation grows alongside, so a missing, extra or
    // reordered request fails the final comparison.
    for (const auto &[request, call] : calls) {
        call();
        expected << request;
    }
    EXPECT_EQ(seenRequests(*backend), expected);

    // With the backend gone, the notification settings still come, all on.
    backend.reset();
    const Result<SettingsModel> notifications = await(settings->fetchSettingsUser(true));
    ASSERT_TRUE(notifications.isSuccess());
    const SettingsModel &value = notifications.value();
    EXPECT_TRUE(value.isNotifyAutorenewal && value.isNotifyNewOrder && value.isNotifyExpiringProxies &&
                value.isNotifyNewTicketReply);
    // The use case's mock path must return the same settings as the repository.
    DomainInjection::configureInjection(locator);
    EXPECT_EQ(await(locator.get<FetchSettingsUseCase>()->executeMock()).value(), value);
}

// A mock whose payload does not read: two error entries, and the repository
// that needs it is not built (every lookup fails the same way).
TEST_F(DataInjectionTest, ABrokenMockPayloadKeepsItsRepositoryFromBeingBuilt) {
    // Replaces the default mock with one whose first proxy has a string where tags are read,
    // registered lazily so building it happens on lookup.
    locator.unregister<ProxyMockDataSource>();
    locator.registerLazySingleton<ProxyMockDataSource>([] {
        json broken = ProxyMockData::successProxyModel();
        broken[0]["tags"] = "none";
        return std::make_shared<ProxyMockDataSource>(broken);
    });
    // A failed construction is not cached: the second lookup throws and logs again, hence the
    // counts of two.
    EXPECT_THROW(locator.get<ProxyRepository>(), JsonTypeError);
    EXPECT_THROW(locator.get<ProxyRepository>(), JsonTypeError);
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("Error while creating ProxyDataSource: \"tags\"")), 2);
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("Stack trace: JsonTypeError")), 2);
    EXPECT_TRUE(seenRequests(*backend).isEmpty());
}

// Every operation of the mocks the registration holds, then the whole log:
// no mock token, no password, no proxy password.
TEST_F(DataInjectionTest, TheLogAfterEveryMockOperationHoldsNoSecret) {
    const auto auth = locator.get<AuthDataSource>("mock");
    const auto settings = locator.get<SettingsDataSource>("mock");
    const BodyMap login{{"email", str(kEmail)}, {"password", str(kPassword)}, {"p", 1}};
    await(auth->requestLogin(login));
    await(auth->requestLogin(BodyMap{{"email", str(kEmail)}, {"password", str(AuthMockData::testPassword)}}));
    await(auth->requestRegistration(login));
    await(auth->requestRecoveryPassword(BodyMap{{"email", str(AuthMockData::testEmail)}}));
    await(auth->requestConfirmationRecoveryPassword(
        BodyMap{{"code", "code-55"}, {"email", str(kEmail)}, {"password", str(kPassword)}}));
    await(auth->requestConfirmationRecoveryPassword(BodyMap{{"token", "success"}, {"password", str(kPassword)}}));
    await(auth->requestRefreshToken());
    await(auth->acceptTerms());
    await(auth->fetchAcceptTerms());
    await(auth->fetchIsAuth());
    await(auth->requestLogout());
    await(settings->fetchSettingsUser());
    await(settings->fetchUser());
    await(settings->fetchTags(QueryMap::object()));
    await(settings->fetchAccessIp(QueryMap::object()));
    await(settings->fetchFAQ(QueryMap::object()));
    await(settings->updatePassword(BodyMap{{"password", str(kPassword)}}));
    await(settings->deleteAccount());
    const auto tickets = locator.get<TicketsDataSource>("mock");
    await(tickets->fetchTickets(QueryMap{{"limit", 1}}));
    await(tickets->fetchTicketMessages(1268, QueryMap::object()));
    await(tickets->createTicket(CreateTicketData{.title = QStringLiteral("t"), .text = QStringLiteral("x")}));
    await(tickets->createTicketMessage(1268, CreateTicketMessageData{.text = QStringLiteral("y")}));
    await(tickets->markTicketMessagesViewed(1268, 1));
    locator.get<ProxyRepository>();
    locator.get<OrdersRepository>();
    locator.get<DirectoryRepository>();

    const json &tokens = AuthMockData::successLoginJson();
    const QString log = storage_test::loggedText();
    ASSERT_TRUE(log.contains(QStringLiteral("METHOD: requestLogin")));
    // Each secret is checked on its own, so a failure names the value that leaked.
    for (const QString &secret : {QString::fromStdString(tokens["access"].get<std::string>()),
                                  QString::fromStdString(tokens["refresh"].get<std::string>()), kPassword,
                                  AuthMockData::testPassword, QStringLiteral("code-55"), QStringLiteral("quilvent")})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
    EXPECT_TRUE(seenRequests(*backend).isEmpty()) << "no mock sends anything";
}

namespace {

// A database file as a newer build, or another program, left it.
struct UnusableStore {
    const char *name;
    std::function<void(const QString &path)> write;
};

}  // namespace

TEST(DataInjectionStoreTest, AStoreThatCannotBeOpenedFailsNamingTheFileAndLeavesItUntouched) {
    // The cases prepare the store file before registration: one schema version newer than the code
    // reads, and 4096 bytes that are not a database.
    const std::vector<UnusableStore> cases{
        {"newer version",
         [](const QString &path) {
             auto db = SqliteDatabase::open(path);
             db->exec(
                 "CREATE TABLE FutureThing (id INTEGER PRIMARY KEY, value TEXT); "
                 "INSERT INTO FutureThing (value) VALUES ('kept'); PRAGMA user_version = 99;");
         }},
        {"no database",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(4096, 'x'));
         }},
    };
    for (const UnusableStore &store : cases) {
        SCOPED_TRACE(store.name);
        QTemporaryDir dataDir;
        // Folder and file names come from LocalStoreModule, so the file sits exactly where
        // registration opens it.
        const QString folder = dataDir.filePath(LocalStoreModule::directoryName);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(LocalStoreModule::fileName);
        store.write(path);
        // The bytes and the folder listing are captured to show afterwards that nothing was
        // rewritten, removed or added.
        const QByteArray before = storage_test::readFile(path);
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files);

        ServiceLocator locator;
        // Registration must throw DatabaseError; reaching ADD_FAILURE means it did not, and any
        // other exception type fails the test.
        try {
            test::await(
                DataInjection::configureInjection(locator, {dataDir.path(), std::make_shared<FakeSecretKeyStore>()}));
            ADD_FAILURE() << "the registration went through";
        } catch (const DatabaseError &error) {
            // The message must carry the path with the platform's native separators.
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QDir::toNativeSeparators(path))) << error.what();
        }
        EXPECT_EQ(storage_test::readFile(path), before);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), filesBefore);
        // The failed registration leaves no SqliteDatabase registered in the locator.
        EXPECT_FALSE(locator.isRegistered<SqliteDatabase>());
    }
}
