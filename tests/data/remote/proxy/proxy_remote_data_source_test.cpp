/*
 * Exercises the proxy remote data source against a fake HTTP backend, a real SQLite store in a
 * temporary folder and in-memory preferences. Each test programs a route with answer() or
 * backend.route(), awaits one coroutine of the source, and then checks the Result. It also checks
 * the request the backend recorded, read through lastRequest(). Pages are checked for how isNext
 * follows from the limit, and records, counts and traffic for strict JSON types. Write calls are
 * checked for the method, path, query, body and bearer header they send. Protocol choices go
 * through the database, the selected proxy through the preferences, and the public IP lookup to
 * "/" without a token.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/network/clients/proxy_app_server_api_client.h"
#include "data/remote/proxy/proxy_remote_data_source.h"
#include "data/storage/database/app_database.h"
#include "data/storage/database/local_store_module.h"
#include "data/storage/database/sqlite_database.h"
#include "data/storage/preference/app_preferences.h"
#include "data/remote/remote_test_support.h"

using fake::FakeRoute;
using fake::RecordedRequest;
using json = nlohmann::ordered_json;
using remotetest::expectUnknown;

namespace {

// Builds a list of count objects that hold only an id, numbered from firstId; proxies(6, 5) gives
// ids 5 to 10, and a count of 0 gives an empty list.
json proxies(int count, int firstId = 1) {
    json list = json::array();
    for (int i = 0; i < count; ++i) list.push_back({{"id", firstId + i}});
    return list;
}

// Collects the ids in page order, so one equality check covers both which records came back and
// their order.
QList<qint64> idsOf(const QList<ProxyModel> &page) {
    QList<qint64> ids;
    for (const auto &proxy : page) ids.append(proxy.id);
    return ids;
}

// The proxy data source over one fake backend, a real SQLite file in a
// temporary folder and in-memory preferences.
class ProxyDataSourceTest : public remotetest::OneBackend {
protected:
    // OneBackend::SetUp runs before tokenClient() is used below, and ASSERT_TRUE ends SetUp early
    // when the temporary folder could not be made.
    void SetUp() override {
        OneBackend::SetUp();
        ASSERT_TRUE(dataDir.isValid());
        openDatabase();
        preferences = AppPreferences::createInMemory();
        source = std::make_shared<ProxyRemoteDataSource>(
            std::make_shared<ProxyApiService>(tokenClient<ProxyAppServerApiClient>()), preferences, database);
    }

    // Blocks until the store under dataDir is open; it is called again after a reset to read back
    // what actually reached the file.
    void openDatabase() {
        database = std::make_shared<AppDatabase>(test::await(LocalStoreModule::provideStore(dataDir.path())));
    }
    // Reads every stored protocol choice as ProxyLocalState pairs of proxy id and type text, for
    // comparison with an expected list.
    QList<ProxyLocalState> storedTypes() { return test::await(database->getAllProxyTypes()); }
    // The folder holding the store; makeDatabaseReadOnly and makeDatabaseWritable both move it by
    // this path.
    QString storeFolder() const { return dataDir.filePath(LocalStoreModule::directoryName); }

    // Makes the database unwritable for real, even for root: its folder is
    // moved away and a plain file takes its name, so SQLite cannot create the
    // journal a write needs (the open file itself stays readable).
    void makeDatabaseReadOnly() {
        ASSERT_TRUE(QDir().rename(storeFolder(), storeFolder() + QStringLiteral(".away")));
        // The plain file stays in place until makeDatabaseWritable removes it.
        QFile blocker(storeFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // Undoes makeDatabaseReadOnly in reverse order: the blocking file must be gone before the
    // folder can take its name back.
    void makeDatabaseWritable() {
        ASSERT_TRUE(QFile::remove(storeFolder()));
        ASSERT_TRUE(QDir().rename(storeFolder() + QStringLiteral(".away"), storeFolder()));
    }

    // Lets test bodies write await(...) for a Task of any result type instead of test::await.
    template <typename T>
    T await(QCoro::Task<T> task) {
        return test::await(std::move(task));
    }

    // Declared first, so it is destroyed last, after source and database have released the file
    // inside it.
    QTemporaryDir dataDir;
    // Shared with source; the read-only test resets both before reopening, so storedTypes() then
    // reads through a new store.
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<ProxyRemoteDataSource> source;
};

}  // namespace

// Each list endpoint reports isNext true only when the page holds the limit: the query's integer
// limit, or, without one, a default that the cases show as 100 for /proxies and /mtproxies and 50
// for /proxies/ids and /proxies/ips.
TEST_F(ProxyDataSourceTest, PagesAreFullWhenTheyHoldTheLimit) {
    struct Case {
        const char *name;
        const char *path;
        json query;
        json body;
        bool isNext;
    };
    // ids50 and ips50 hold 50 entries and ids49 one fewer, one on each side of the 50-entry
    // default.
    json ids50 = json::array(), ids49 = json::array(), ips50 = json::array();
    for (int i = 1; i <= 50; ++i) {
        ids50.push_back(i);
        ips50.push_back("10.0.0." + std::to_string(i));
        if (i < 50) ids49.push_back(i);
    }
    // Each case names a path, the query passed to the source, the body the backend returns and the
    // expected isNext; limit 100 with 99 back and limit 200 with 100 back both give false because
    // the page falls short.
    const std::vector<Case> cases = {
        {"proxies, limit 100, 100 back", "/proxies", {{"limit", 100}, {"offset", 0}}, proxies(100), true},
        {"proxies, limit 100, 99 back", "/proxies", {{"limit", 100}, {"offset", 0}}, proxies(99), false},
        {"proxies, no limit, 100 back", "/proxies", {{"status", "active"}}, proxies(100), true},
        {"proxies, limit 100, none back", "/proxies", {{"limit", 100}}, json::array(), false},
        {"ids, no limit, 50 back", "/proxies/ids", json::object(), ids50, true},
        {"ids, no limit, 49 back", "/proxies/ids", json::object(), ids49, false},
        {"ips, no limit, 50 back", "/proxies/ips", json::object(), ips50, true},
        {"ips, limit 100, 50 back", "/proxies/ips", {{"limit", 100}}, ips50, false},
        {"mtproxies, no limit, 100 back", "/mtproxies", json::object(), proxies(100), true},
        {"mtproxies, limit 200, 100 back", "/mtproxies", {{"limit", 200}, {"offset", 0}}, proxies(100), false},
    };
    // The route is reprogrammed before each call, and the path picks the fetch method, since each
    // one returns a differently typed page.
    for (const auto &c : cases) {
        answer("GET", QString::fromLatin1(c.path), FakeRoute::json(200, c.body));
        const QString path = QString::fromLatin1(c.path);
        // Left empty unless a branch sets it, so a branch that is never taken shows up as a
        // mismatch with c.isNext instead of passing as false.
        std::optional<bool> isNext;
        qsizetype size = -1;
        if (path == QLatin1String("/proxies")) {
            const auto page = await(source->fetchProxy(c.query));
            ASSERT_TRUE(page.isSuccess()) << c.name;
            isNext = page.value().isNext;
            size = page.value().items.size();
            // proxies() numbers the ids from 1, so a last id equal to the size shows the items
            // were neither reordered nor trimmed.
            if (size > 0) {
                EXPECT_EQ(idsOf(page.value().items).last(), size) << c.name;  // the backend's order
            }
        } else if (path == QLatin1String("/proxies/ids")) {
            const auto page = await(source->fetchProxyIds(c.query));
            ASSERT_TRUE(page.isSuccess()) << c.name;
            isNext = page.value().isNext;
            size = page.value().items.size();
        } else if (path == QLatin1String("/proxies/ips")) {
            const auto page = await(source->fetchProxyIps(c.query));
            ASSERT_TRUE(page.isSuccess()) << c.name;
            isNext = page.value().isNext;
            size = page.value().items.size();
            // The first address of ips50 must come first, which shows the strings are decoded in
            // order.
            EXPECT_EQ(page.value().items.first(), QStringLiteral("10.0.0.1")) << c.name;
        } else {
            const auto page = await(source->fetchMtProxies(c.query));
            ASSERT_TRUE(page.isSuccess()) << c.name;
            isNext = page.value().isNext;
            size = page.value().items.size();
        }
        // The size is compared with the body too, so a page that drops or adds items fails even
        // when isNext happens to match.
        EXPECT_EQ(size, static_cast<qsizetype>(c.body.size())) << c.name;
        EXPECT_EQ(isNext, c.isNext) << c.name;
    }

    // A "limit" that is not an integer fails the page.
    answer("GET", QStringLiteral("/proxies"), FakeRoute::json(200, proxies(3)));
    // Even the float 100.0 fails, so a number holding a whole value does not count as an integer
    // limit; false expects the error to carry no cause.
    expectUnknown(await(source->fetchProxy({{"limit", "100"}})).error(), false, "text limit");
    expectUnknown(await(source->fetchProxy({{"limit", 100.0}})).error(), false, "fractional limit");
    // A single text element in an otherwise numeric id list fails the whole page instead of being
    // skipped.
    answer("GET", QStringLiteral("/proxies/ids"), FakeRoute::json(200, json::array({1, "2"})));
    expectUnknown(await(source->fetchProxyIds(json::object())).error(), false, "id as text");
    answer("GET", QStringLiteral("/proxies/ips"), FakeRoute::json(200, json::array({"10.0.0.1", 2})));
    expectUnknown(await(source->fetchProxyIps(json::object())).error(), false, "address as a number");
    // An object that wraps the list is refused as well; the body itself must be the array.
    answer("GET", QStringLiteral("/proxies/ids"), FakeRoute::json(200, {{"ids", json::array()}}));
    expectUnknown(await(source->fetchProxyIds(json::object())).error(), false, "object instead of a list");
}

// Records get the protocol stored for their id: 5 and 6 have nothing stored and stay none, VLESS
// gives vless, SOCKS5 gives socks, "Not selected" gives none, and text matching nothing gives
// http.
TEST_F(ProxyDataSourceTest, StoredProtocolChoicesOverlayThePage) {
    test::await(database->saveProxyType(7, QStringLiteral("VLESS")));
    test::await(database->saveProxyType(8, QStringLiteral("no such protocol")));
    test::await(database->saveProxyType(9, QStringLiteral("Not selected")));
    test::await(database->saveProxyType(10, QStringLiteral("SOCKS5")));
    test::await(database->saveProxyType(99, QStringLiteral("Shadowsocks")));  // not on the page
    json page = proxies(6, 5);                                                // ids 5..10
    page.push_back({{"id", 7}, {"ip", "second seven"}});                      // a repeated id
    answer("GET", QStringLiteral("/proxies"), FakeRoute::json(200, page));

    const auto result = await(source->fetchProxy({{"status", "active"}, {"limit", 100}, {"offset", 0}}));
    ASSERT_TRUE(result.isSuccess());
    const QList<ProxyModel> &items = result.value().items;
    // Order and the repeated id both survive, so the overlay neither sorts the page nor drops
    // duplicates.
    ASSERT_EQ(idsOf(items), (QList<qint64>{5, 6, 7, 8, 9, 10, 7}));
    EXPECT_EQ(items[0].typeProtocol, TypeProxyEnum::none);
    EXPECT_EQ(items[1].typeProtocol, TypeProxyEnum::none);
    EXPECT_EQ(items[2].typeProtocol, TypeProxyEnum::vless);
    EXPECT_EQ(items[3].typeProtocol, TypeProxyEnum::http);  // a text matching nothing
    EXPECT_EQ(items[4].typeProtocol, TypeProxyEnum::none);
    EXPECT_EQ(items[5].typeProtocol, TypeProxyEnum::socks);
    EXPECT_EQ(items[6].typeProtocol, TypeProxyEnum::none);  // only the first proxy with the id
    // Comparing whole models shows that the overlay sets only typeProtocol and leaves the other
    // fields of an id-only record at their defaults.
    EXPECT_EQ(items[2], (ProxyModel{.id = 7, .typeProtocol = TypeProxyEnum::vless}));
}

// One undecodable record fails the whole page as unknown; withRoot says whether the error must
// also carry a cause, here named JsonTypeError.
TEST_F(ProxyDataSourceTest, ARecordThatFailsFailsThePage) {
    struct Case {
        const char *name;
        json body;
        bool withRoot;
    };
    const std::vector<Case> cases = {
        {"object instead of a list", {{"id", 1}}, false},
        {"element that is no object", json::array({{{"id", 1}}, 2}), true},
        {"port as text", json::array({{{"id", 1}, {"port_http", "80"}}}), true},
        {"tags as an object", json::array({{{"id", 1}, {"tags", {{"id", 2}, {"color", "red"}}}}}), true},
        {"tag of an unknown colour", json::array({{{"id", 1}, {"tags", {{{"id", 2}, {"color", "purple"}}}}}}), false},
    };
    for (const auto &c : cases) {
        answer("GET", QStringLiteral("/proxies"), FakeRoute::json(200, c.body));
        expectUnknown(await(source->fetchProxy(json::object())).error(), c.withRoot, c.name, "JsonTypeError");
    }
    // A port sent as 80.0 is accepted and read as 80, unlike the page limit, where 100.0 fails.
    answer("GET", QStringLiteral("/proxies"), FakeRoute::json(200, json::array({{{"id", 1}, {"port_http", 80.0}}})));
    const auto page = await(source->fetchProxy(json::object()));
    ASSERT_TRUE(page.isSuccess());
    EXPECT_EQ(page.value().items.first().portHttp, 80);

    // The REST client's own failures come back as they are.
    answer("GET", QStringLiteral("/proxies"), FakeRoute::json(403, {{"detail", "Forbidden."}}));
    const auto refused = await(source->fetchProxy(json::object()));
    ASSERT_TRUE(refused.isFailure());
    // A 403 with a detail stays serverDefined and keeps its HTTP code instead of being turned into
    // unknown.
    EXPECT_EQ(refused.error()->kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(refused.error()->httpErrorCode(), 403);
}

// The count must be a JSON integer under "count"; text, a missing key, a fraction, null and a bare
// list each fail as unknown without a cause.
TEST_F(ProxyDataSourceTest, CountMustBeAnInteger) {
    answer("GET", QStringLiteral("/proxies/count"), FakeRoute::json(200, {{"count", 17}}));
    const auto count = await(source->fetchProxyCount({{"status", "active"}}));
    ASSERT_TRUE(count.isSuccess());
    EXPECT_EQ(count.value(), 17);
    // The query map becomes the query string, here the single pair status=active.
    EXPECT_EQ(lastRequest().rawQuery, QStringLiteral("status=active"));

    for (const json &body :
         {json{{"count", "17"}}, json::object(), json{{"count", 17.5}}, json{{"count", nullptr}}, json::array({17})}) {
        answer("GET", QStringLiteral("/proxies/count"), FakeRoute::json(200, body));
        expectUnknown(await(source->fetchProxyCount(json::object())).error(), false, body.dump().c_str());
    }
}

// Keys are read as signed 64-bit ids and values as byte counts: 2.7 is cut to 2, -4 is kept
// although it was not asked for, and 14 was asked for but is not added.
TEST_F(ProxyDataSourceTest, TodaysTrafficKeysAreProxyIdsAndValuesBytes) {
    answer("GET", QStringLiteral("/proxies/todays-traffic"),
           FakeRoute::json(200, {{"12", 1048576}, {"13", 2.7}, {"-4", 0}}));
    const auto traffic = await(source->fetchTodaysTraffic({12, 13, 14}));
    ASSERT_TRUE(traffic.isSuccess());
    EXPECT_EQ(traffic.value(), (QMap<qint64, qint64>{{12, 1048576}, {13, 2}, {-4, 0}}));
    // The ids go out as a single comma-joined ids parameter, and the query holds nothing else.
    EXPECT_EQ(lastRequest().queryValues(QStringLiteral("ids")), QStringList{QStringLiteral("12,13,14")});
    EXPECT_EQ(lastRequest().query.size(), 1);

    struct Case {
        const char *name;
        json body;
    };
    // Each of these fails with a JsonTypeError cause. Keys must be plain decimal integers within
    // signed 64 bits, so one past the maximum, a leading blank, 0x, a fraction and an empty key
    // are refused. Values must be numbers that fit, so text, null and 1e30 are refused too.
    const std::vector<Case> failing = {
        {"key that is no number", {{"x", 1}}},    {"key beyond 64 bits", {{"9223372036854775808", 1}}},
        {"key with blanks", {{" 12", 1}}},        {"key in hexadecimal", {{"0x12", 1}}},
        {"key with a fraction", {{"12.0", 1}}},   {"empty key", {{"", 1}}},
        {"value as text", {{"12", "1048576"}}},   {"value null", {{"12", nullptr}}},
        {"value beyond 64 bits", {{"12", 1e30}}}, {"a list", json::array({1})},
    };
    for (const auto &c : failing) {
        answer("GET", QStringLiteral("/proxies/todays-traffic"), FakeRoute::json(200, c.body));
        expectUnknown(await(source->fetchTodaysTraffic({12})).error(), true, c.name, "JsonTypeError");
    }
    // With no ids asked and an empty object back, the result is an empty map rather than a
    // failure.
    answer("GET", QStringLiteral("/proxies/todays-traffic"), FakeRoute::json(200, json::object()));
    EXPECT_EQ(await(source->fetchTodaysTraffic({})).value(), (QMap<qint64, qint64>{}));
}

// Each write is checked for its method, path under the API prefix, query, JSON body, bearer token
// and a true result; the fallback answers every request with 200, so only the recorded request
// matters.
TEST_F(ProxyDataSourceTest, RequestsAsTheBackendReceivesThem) {
    backend.setFallback(FakeRoute::json(200, {{"ok", true}}));
    using Query = QList<QPair<QString, std::optional<QString>>>;
    struct Case {
        const char *name;
        std::function<QCoro::Task<Result<bool>>()> call;
        QByteArray method;
        QString path;
        Query query;
        json body;
    };
    const std::vector<Case> cases = {
        {"delete access IP without its id",
         [&] {
             // Without accessip_id the path takes 0 in its place, while the query lists only
             // proxy_id.
             return source->deleteProxyAccessIp({{"proxy_id", 5}});
         },
         "DELETE", "/proxies/5/accessips/0", Query{{"proxy_id", "5"}}, nullptr},
        {"delete access IP",
         [&] {
             return source->deleteProxyAccessIp({{"proxy_id", 5}, {"accessip_id", 42}});
         },
         "DELETE", "/proxies/5/accessips/42", Query{{"proxy_id", "5"}, {"accessip_id", "42"}}, nullptr},
        {"delete tag",
         [&] {
             return source->deleteProxyTags({{"proxy_id", 6}, {"tag_id", 9}});
         },
         "DELETE", "/proxies/6/tags/9", Query{{"proxy_id", "6"}, {"tag_id", "9"}}, nullptr},
        {"access IPs",
         [&] {
             // The id argument goes into the path and also appears as the proxy_id query value,
             // and the body is sent as given.
             return source->putProxyAccessIp({{"ids", {1, 2}}}, 3);
         },
         "POST",
         "/proxies/3/accessips",
         Query{{"proxy_id", "3"}},
         {{"ids", {1, 2}}}},
        {"tags",
         [&] {
             return source->putProxyTags({{"ids", json::array()}}, 4);
         },
         "POST",
         "/proxies/4/tags",
         Query{{"proxy_id", "4"}},
         {{"ids", json::array()}}},
        {"note",
         [&] {
             // Notes go to the singular /proxy path with an empty query, unlike the other writes.
             return source->changeNotes({{"content", "a note"}}, 8);
         },
         "POST",
         "/proxy/8/comment",
         Query{},
         {{"content", "a note"}}},
    };
    for (const auto &c : cases) {
        const auto result = await(c.call());
        ASSERT_TRUE(result.isSuccess()) << c.name;
        EXPECT_TRUE(result.value()) << c.name;
        const RecordedRequest r = lastRequest();
        EXPECT_EQ(r.method, c.method) << c.name;
        EXPECT_EQ(r.path, api(c.path)) << c.name;
        EXPECT_EQ(r.query, c.query) << c.name;
        EXPECT_EQ(r.jsonBody(), c.body) << c.name;
        EXPECT_EQ(r.header("authorization"), QByteArray("Bearer token-1")) << c.name;
    }

    // A path id that is not an integer fails before anything is sent.
    const int sent = backend.requestCount();
    // A text id, 1.5 and true each fail as unknown, so neither fractions nor booleans are coerced
    // into path ids.
    for (const json &ids : {json{{"proxy_id", "5"}, {"accessip_id", 1}}, json{{"proxy_id", 5}, {"accessip_id", 1.5}},
                            json{{"proxy_id", 5}, {"accessip_id", true}}}) {
        expectUnknown(await(source->deleteProxyAccessIp(ids)).error(), false, ids.dump().c_str());
    }
    expectUnknown(await(source->deleteProxyTags({{"proxy_id", 5}, {"tag_id", "x"}})).error(), false, "tag id");
    // An unchanged request count shows that none of the rejected calls reached the network.
    EXPECT_EQ(backend.requestCount(), sent);

    // A refusal is the backend's answer, not true.
    answer("POST", QStringLiteral("/proxy/8/comment"), FakeRoute::json(400, {{"detail", "Too long."}}));
    // A 400 comes back as a serverDefined error rather than a false result.
    EXPECT_EQ(await(source->changeNotes({{"content", "x"}}, 8)).error()->kind(), RemoteExceptionKind::serverDefined);
}

// Query values are percent-encoded so the backend decodes them unchanged: '+' goes out as %2B, not
// as a plus that could be read as a space, and '#' is escaped so it cannot start a fragment.
TEST_F(ProxyDataSourceTest, QueryValuesArriveIntact) {
    answer("GET", QStringLiteral("/proxies/ids"), FakeRoute::json(200, json::array()));
    const QString search = QStringLiteral("a&b=c #+ж");
    ASSERT_TRUE(
        await(source->fetchProxyIds({{"limit", 100}, {"offset", 0}, {"query", search.toStdString()}})).isSuccess());
    RecordedRequest r = lastRequest();
    EXPECT_EQ(r.query.size(), 3);
    EXPECT_EQ(r.queryValues(QStringLiteral("query")), QStringList{search});
    EXPECT_TRUE(r.rawQuery.contains(QLatin1String("%2B"))) << r.rawQuery.toStdString();
    EXPECT_FALSE(r.rawQuery.contains(QLatin1Char('+'))) << r.rawQuery.toStdString();
    EXPECT_FALSE(r.rawQuery.contains(QLatin1Char('#'))) << r.rawQuery.toStdString();

    answer("GET", QStringLiteral("/proxies"), FakeRoute::json(200, json::array()));
    // Lists become one repeated key per element in order, true becomes the text true, null leaves
    // a bare key with no '=', and '&', '=' and ':' inside values are escaped.
    ASSERT_TRUE(await(source->fetchProxy({{"status", "active"},
                                          {"ids", {1, 2}},
                                          {"countries_exclude", {"de", "x&y=z"}},
                                          {"exclude_countries", true},
                                          {"ports", {8080}},
                                          {"bare", nullptr},
                                          {"start_date_from", "2024-05-01T00:00:00.000Z"},
                                          {"limit", 100}}))
                    .isSuccess());
    r = lastRequest();
    EXPECT_EQ(r.rawQuery, QStringLiteral("status=active&ids=1&ids=2&countries_exclude=de&countries_exclude=x%26y%3Dz"
                                         "&exclude_countries=true&ports=8080&bare"
                                         "&start_date_from=2024-05-01T00%3A00%3A00.000Z&limit=100"));
    EXPECT_EQ(r.queryValues(QStringLiteral("countries_exclude")), (QStringList{"de", "x&y=z"}));
}

// The decoded answer is returned as it came, whether a JSON string, an object or a text body,
// which arrives as a JSON string; in every case the request body is just the protocol.
TEST_F(ProxyDataSourceTest, EnableProtocolPassesTheAnswerThrough) {
    const std::vector<FakeRoute> answers = {
        FakeRoute::json(200, "vless://id@203.0.113.7:443?security=reality#de"),
        FakeRoute::json(200, {{"data", {{"link", "ss://YWVz@203.0.113.7:8388#de"}}}}),
        FakeRoute::text(200, "ss://YWVz@203.0.113.7:8388#de"),
    };
    const std::vector<json> expected = {
        "vless://id@203.0.113.7:443?security=reality#de",
        {{"data", {{"link", "ss://YWVz@203.0.113.7:8388#de"}}}},
        "ss://YWVz@203.0.113.7:8388#de",
    };
    for (std::size_t i = 0; i < answers.size(); ++i) {
        answer("POST", QStringLiteral("/proxies/12/enable-protocol"), answers[i]);
        const auto result = await(source->enableProtocol(12, QStringLiteral("vless")));
        ASSERT_TRUE(result.isSuccess()) << i;
        EXPECT_EQ(result.value(), expected[i]) << i;
        EXPECT_EQ(lastRequest().jsonBody(), (json{{"protocol", "vless"}})) << i;
    }
}

// Entries are written one by one in list order, so a later entry for the same id replaces an
// earlier one: proxy 1 ends up as SOCKS5.
TEST_F(ProxyDataSourceTest, ProtocolChoicesAreStoredInOrderAndEveryWriteCounts) {
    const auto result = await(source->changeTypeProxy({{{"proxyId", 1}, {"type", "VLESS"}},
                                                       {{"proxyId", 2}, {"type", "HTTP"}},
                                                       {{"proxyId", 1}, {"type", "SOCKS5"}}}));
    ASSERT_TRUE(result.isSuccess());
    EXPECT_TRUE(result.value());
    EXPECT_EQ(storedTypes(), (QList<ProxyLocalState>{{1, "SOCKS5"}, {2, "HTTP"}}));

    // A bad entry ends the call; the entries before it stay stored.
    for (const json &bad : {json{{"proxyId", "3"}, {"type", "HTTP"}}, json{{"proxyId", 3}, {"type", 1}},
                            json{{"type", "HTTP"}}, json{{"proxyId", 3}}, json{{"proxyId", 3.5}, {"type", "HTTP"}}}) {
        // A text id, a numeric type, a missing key or a fractional id each stop the call as
        // unknown, after proxy 4 has already been written.
        const auto failed = await(source->changeTypeProxy({{{"proxyId", 4}, {"type", "VLESS"}}, bad}));
        expectUnknown(failed.error(), false, bad.dump().c_str());
    }
    // Proxy 4 appears only once, although five calls wrote it.
    EXPECT_EQ(storedTypes(), (QList<ProxyLocalState>{{1, "SOCKS5"}, {2, "HTTP"}, {4, "VLESS"}}));

    // A write the database refuses is not reported as stored; the next entry is not written.
    database->store()->exec(
        "CREATE TEMP TRIGGER injected BEFORE INSERT ON ProxyLocalState WHEN NEW.proxyId = 6 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The temporary trigger aborts only the insert for proxy 6, so 5 is stored, 6 fails the call
    // and 7 is never tried.
    const auto refused = await(source->changeTypeProxy(
        {{{"proxyId", 5}, {"type", "HTTP"}}, {{"proxyId", 6}, {"type", "HTTP"}}, {{"proxyId", 7}, {"type", "HTTP"}}}));
    expectUnknown(refused.error(), false, "refused write");
    EXPECT_EQ(storedTypes(), (QList<ProxyLocalState>{{1, "SOCKS5"}, {2, "HTTP"}, {4, "VLESS"}, {5, "HTTP"}}));
}

// A choice made while no journal can be created fails the call, and after reopening only the
// earlier choice remains, so neither entry of the failed call was kept.
TEST_F(ProxyDataSourceTest, ProtocolChoicesOnAReadOnlyDatabaseFileFail) {
    ASSERT_TRUE(await(source->changeTypeProxy({{{"proxyId", 1}, {"type", "VLESS"}}})).isSuccess());
    makeDatabaseReadOnly();
    const auto failed =
        await(source->changeTypeProxy({{{"proxyId", 2}, {"type", "HTTP"}}, {{"proxyId", 3}, {"type", "HTTP"}}}));
    expectUnknown(failed.error(), false, "read-only file");
    makeDatabaseWritable();

    // Both pointers are reset so that openDatabase reads the file through a new store instead of
    // the old connection.
    source.reset();
    database.reset();
    openDatabase();
    EXPECT_EQ(storedTypes(), (QList<ProxyLocalState>{{1, "VLESS"}}));
}

// The selected id is read and written through the preferences alone: none at first, 42 after
// putting it, and no request reaches the backend.
TEST_F(ProxyDataSourceTest, SelectedProxyLivesInThePreferences) {
    const auto none = await(source->getIdSelectedProxy());
    ASSERT_TRUE(none.isSuccess());
    EXPECT_EQ(none.value(), std::nullopt);
    EXPECT_EQ(await(source->putIdSelectedProxy(42)).value(), true);
    EXPECT_EQ(await(source->getIdSelectedProxy()).value(), 42);
    EXPECT_EQ(backend.requestCount(), 0);
}

// An answer is accepted only with a well-formed IPv4 or IPv6 address and a two-letter country
// code, which comes back lower-cased, and extra keys are ignored. Bad or missing values fail
// without a cause, while wrong JSON types, a body that is not JSON and a 500 fail with one.
TEST_F(ProxyDataSourceTest, IpInformationIsCheckedBeforeItIsBelieved) {
    struct Case {
        const char *name;
        FakeRoute answer;
        std::optional<PublicIpInfoModel> model;  // nullopt: kind unknown
        bool withRoot = false;
    };
    const std::vector<Case> cases = {
        {"address and code", FakeRoute::json(200, {{"ip", "203.0.113.7"}, {"country_code", "DE"}}),
         PublicIpInfoModel{"203.0.113.7", "de"}},
        {"IPv6 and lower case", FakeRoute::json(200, {{"ip", "2001:db8::1"}, {"country_code", "nl"}, {"x", 1}}),
         PublicIpInfoModel{"2001:db8::1", "nl"}},
        {"three letters", FakeRoute::json(200, {{"ip", "203.0.113.7"}, {"country_code", "DEU"}}), std::nullopt},
        {"no code", FakeRoute::json(200, {{"ip", "203.0.113.7"}}), std::nullopt},
        {"code with a digit", FakeRoute::json(200, {{"ip", "203.0.113.7"}, {"country_code", "D1"}}), std::nullopt},
        {"not an address", FakeRoute::json(200, {{"ip", "not-an-ip"}, {"country_code", "DE"}}), std::nullopt},
        {"short address", FakeRoute::json(200, {{"ip", "203.0.113"}, {"country_code", "DE"}}), std::nullopt},
        {"address with blanks", FakeRoute::json(200, {{"ip", " 203.0.113.7"}, {"country_code", "DE"}}), std::nullopt},
        {"address part too big", FakeRoute::json(200, {{"ip", "203.0.113.256"}, {"country_code", "DE"}}), std::nullopt},
        {"code with blanks", FakeRoute::json(200, {{"ip", "203.0.113.7"}, {"country_code", "DE "}}), std::nullopt},
        {"no address", FakeRoute::json(200, {{"country_code", "DE"}}), std::nullopt},
        {"empty body", FakeRoute::text(200, "", "application/json"), std::nullopt},
        {"address as a number", FakeRoute::json(200, {{"ip", 1}, {"country_code", "DE"}}), std::nullopt, true},
        {"a list", FakeRoute::json(200, json::array()), std::nullopt, true},
        {"not JSON", FakeRoute::text(200, "203.0.113.7"), std::nullopt, true},
        {"server error", FakeRoute::json(500, {{"detail", "down"}}), std::nullopt, true},
    };
    for (const auto &c : cases) {
        backend.route("GET", QStringLiteral("/"), c.answer);
        const auto result = await(source->fetchPublicIpInfo());
        if (c.model) {
            ASSERT_TRUE(result.isSuccess()) << c.name;
            EXPECT_EQ(result.value(), *c.model) << c.name;
        } else {
            // The streamed value makes an unexpected success readable in the failure message.
            ASSERT_TRUE(result.isFailure()) << c.name << ": " << result.value().toString().toStdString();
            expectUnknown(result.error(), c.withRoot, c.name);
        }
    }
    // At least one lookup must have reached "/", or the header check below would pass without
    // checking anything.
    ASSERT_GT(backend.requestCount("GET", QStringLiteral("/")), 0);
    for (const auto &r : backend.requests()) {
        EXPECT_EQ(r.path, QStringLiteral("/"));
        EXPECT_FALSE(r.header("authorization"));  // signed in, yet no token leaves for this service
    }
}

// Every way the connection can fail reaches the caller as unknown with a TransportException cause:
// a closed port, an unanswered request, a stalled TLS handshake, a close without a response and an
// untrusted certificate.
TEST_F(ProxyDataSourceTest, IpInformationTransportFailuresAreUnknownWithTheirCause) {
    const test::ScopedTimeScale fast(0.01);  // the 5 s time-outs take 50 ms
    // This server would give a valid answer, so only the certificate check can make its case fail.
    fake::FakeBackend untrusted;
    ASSERT_TRUE(untrusted.listenTls(fake::TestCertificates::untrusted()));
    untrusted.route("GET", QStringLiteral("/"), FakeRoute::json(200, {{"ip", "203.0.113.7"}, {"country_code", "DE"}}));
    // Trusted but stalled, so only the time-out can end the handshake.
    fake::FakeBackend stalled;
    stalled.setStalled(true);
    ASSERT_TRUE(stalled.listenTls(fake::TestCertificates::trusted()));

    struct Case {
        const char *name;
        QString host;
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"service stopped", QStringLiteral("127.0.0.1:%1").arg(test::freeLocalPort()), [] {}},
        {"silent after the request", backend.hostPort(),
         [&] { backend.route("GET", QStringLiteral("/"), FakeRoute::failing(FakeRoute::Fault::neverAnswer)); }},
        {"handshake never finishes", stalled.hostPort(), [] {}},
        {"closed without an answer", backend.hostPort(),
         [&] {
             backend.route("GET", QStringLiteral("/"), FakeRoute::failing(FakeRoute::Fault::closeWithoutResponse));
         }},
        {"untrusted certificate", untrusted.hostPort(), [] {}},
    };
    for (const auto &c : cases) {
        // The host is set only for this iteration, and prepare then reprograms the main backend
        // for the cases that use it.
        const test::ScopedEnv host("TAVRINOR_IP_INFO_HOST", c.host);
        c.prepare();
        const auto result = await(source->fetchPublicIpInfo());
        expectUnknown(result.error(), true, c.name, QStringLiteral("TransportException"));
    }
    EXPECT_EQ(untrusted.requestCount(), 0);  // nothing was sent to the impostor
}
