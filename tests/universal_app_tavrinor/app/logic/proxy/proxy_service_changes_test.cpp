/*
 * Tests ProxyService on three fronts: the user's own proxies, the static protocol helpers, and
 * changes to bought proxies. The own-proxy tests check which proxy becomes chosen after create,
 * delete, a stale stored id or a failed call, and read the stored choice straight back from the
 * repository, because the service writes it without waiting. The protocol tests check how a
 * protocol is resolved, offered and shared across proxies, and how an own proxy is copied into the
 * bought-proxy shape. The change tests start from two loaded bought proxies. They show that
 * autorenewal, protocol, tag, access-address and note changes patch the cached list only when the
 * backend or hook reports success.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/storage/repositories/local_proxy_state_error.h"
#include "data/storage/storage_test_support.h"
#include "proxy_service_test_stack.h"

using fake::FakeRoute;
using json = nlohmann::ordered_json;
using proxytest::ProxyServiceFixture;

namespace {

// Every own proxy here is created with this password, so the logging test can search for it.
const QString kPassword = QStringLiteral("pw-Zq81-secret");

// Builds an own SOCKS proxy on port 1080 with credentials, which is the shape the connection copy
// test expects.
LocalProxyModel own(const QString &name, const QString &host = QStringLiteral("198.51.100.4")) {
    LocalProxyModel m;
    m.name = name;
    m.host = host;
    m.port = 1080;
    m.protocol = TypeProxyEnum::socks;
    m.authenticationMethod = LocalProxyAuthenticationMethod::credentials;
    m.username = QStringLiteral("me");
    m.createdAt = QStringLiteral("2024-05-01T10:00:00.000");
    m.updatedAt = m.createdAt;
    return m;
}

class ProxyServiceLocalTest : public ProxyServiceFixture {
protected:
    // Read from the repository rather than the service, so they show what was actually persisted.
    std::optional<qint64> storedId() { return test::await(local->fetchSelectedId()); }
    std::optional<SelectedProxySource> storedSource() { return test::await(local->fetchSelectedSource()); }
    LocalProxyModel create(const QString &name) { return test::await(service->createLocalProxy(own(name), kPassword)); }
    // The choice is stored without waiting: let those writes finish.
    void settle() { QCoreApplication::processEvents(); }
};

// The first own proxy becomes the chosen one, but the source stays remote. The stored id is
// written later, hence the wait.
TEST_F(ProxyServiceLocalTest, TheFirstCreatedIsChosenAndStoredWithTheSourceUnchanged) {
    test::await(service->init(true));
    const auto first = create(QStringLiteral("office"));
    EXPECT_EQ(service->selectedLocalProxy(), first);
    EXPECT_EQ(service->selectedSource(), SelectedProxySource::remote);
    EXPECT_TRUE(test::waitUntil([&] { return storedId() == first.localId; }));
    EXPECT_EQ(storedSource(), SelectedProxySource::remote);

    // A second create leaves the choice as it was, and the list keeps creation order.
    const auto second = create(QStringLiteral("home"));
    EXPECT_EQ(service->selectedLocalProxy(), first);
    EXPECT_EQ(service->localProxies(), (QList<LocalProxyModel>{first, second}));
}

TEST_F(ProxyServiceLocalTest, DeletingTheOnlyChosenOneMakesTheSourceRemoteAndStoresIt) {
    const auto only = create(QStringLiteral("office"));
    service->selectLocalProxy(only);
    EXPECT_EQ(service->selectedSource(), SelectedProxySource::local);
    ASSERT_TRUE(test::waitUntil([&] { return storedSource() == SelectedProxySource::local; }));

    // With the last own proxy gone, the choice empties, the source falls back to remote, and the
    // stored id is cleared.
    test::await(service->deleteLocalProxy(only.localId));
    EXPECT_FALSE(service->selectedLocalProxy());
    EXPECT_EQ(service->selectedSource(), SelectedProxySource::remote);
    EXPECT_TRUE(service->localProxies().isEmpty());
    EXPECT_TRUE(test::waitUntil([&] { return storedSource() == SelectedProxySource::remote; }));
    EXPECT_FALSE(storedId());
}

TEST_F(ProxyServiceLocalTest, DeletingTheChosenOneOfTwoChoosesTheOtherAndKeepsTheSource) {
    const auto a = create(QStringLiteral("a"));
    const auto b = create(QStringLiteral("b"));
    service->selectLocalProxy(a);
    // Deleting the chosen one of two moves the choice to the survivor, and the source stays local.
    test::await(service->deleteLocalProxy(a.localId));
    EXPECT_EQ(service->selectedLocalProxy(), b);
    EXPECT_EQ(service->selectedSource(), SelectedProxySource::local);
    EXPECT_TRUE(test::waitUntil([&] { return storedId() == b.localId; }));
}

TEST_F(ProxyServiceLocalTest, AStaleStoredIdChoosesTheFirstAndStoresIt) {
    const auto a = test::await(local->create(own(QStringLiteral("a")), kPassword));
    test::await(local->create(own(QStringLiteral("b")), kPassword));
    // Id 999 matches no stored proxy, so init must fall back to the first one and persist it.
    test::await(local->saveSelectedId(999));
    test::await(local->saveSelectedSource(SelectedProxySource::local));
    test::await(service->init(true));
    EXPECT_EQ(service->selectedLocalProxy(), a);
    EXPECT_EQ(service->selectedSource(), SelectedProxySource::local);
    EXPECT_TRUE(test::waitUntil([&] { return storedId() == a.localId; }));

    // A stored source "local" with no own proxy at all becomes remote.
    test::await(local->deleteProxy(a.localId));
    test::await(service->deleteLocalProxy(service->localProxies().last().localId));
    test::await(local->saveSelectedSource(SelectedProxySource::local));
    // A stored local source with no own proxy left is turned into remote and saved.
    test::await(service->init(true));
    EXPECT_EQ(service->selectedSource(), SelectedProxySource::remote);
    EXPECT_TRUE(test::waitUntil([&] { return storedSource() == SelectedProxySource::remote; }));
}

TEST_F(ProxyServiceLocalTest, RepositoryErrorsPassThroughAndLeaveThePropertiesAsTheyWere) {
    const auto a = create(QStringLiteral("a"));
    auto ghost = own(QStringLiteral("ghost"));
    // Id 4242 was never created, so the update fails with a state error whose message names the
    // id.
    ghost.localId = 4242;
    try {
        test::await(service->updateLocalProxy(ghost, kPassword));
        ADD_FAILURE() << "nothing thrown";
    } catch (const LocalProxyStateError &e) {
        EXPECT_STREQ(e.what(), "Local proxy 4242 was not found");
    }
    // An empty password is refused with std::invalid_argument, and neither failure touches the
    // list or the choice.
    EXPECT_THROW(test::await(service->createLocalProxy(own(QStringLiteral("b")), QString())), std::invalid_argument);
    EXPECT_EQ(service->localProxies(), QList<LocalProxyModel>{a});
    EXPECT_EQ(service->selectedLocalProxy(), a);

    // Updates replace the row and the choice.
    auto renamed = a;
    renamed.name = QStringLiteral("renamed");
    const auto updated = test::await(service->updateLocalProxy(renamed, kPassword));
    EXPECT_EQ(service->localProxies(), QList<LocalProxyModel>{updated});
    EXPECT_EQ(service->selectedLocalProxy()->name, QStringLiteral("renamed"));
    // The egress identity fills the proxy's country code and public address, both in the chosen
    // copy and in the list.
    test::await(service->updateLocalProxyEgressIdentity(QStringLiteral("nl"), a.localId, QStringLiteral("192.0.2.9")));
    EXPECT_EQ(service->selectedLocalProxy()->publicIp, QStringLiteral("192.0.2.9"));
    EXPECT_EQ(service->localProxies().first().countryCode, QStringLiteral("nl"));
    EXPECT_EQ(test::await(service->fetchLocalProxyPassword(a.secretId)), kPassword);
    // Without a secret id, no password is looked up and an empty optional comes back.
    EXPECT_FALSE(test::await(service->fetchLocalProxyPassword(std::nullopt)));
}

TEST_F(ProxyServiceLocalTest, NoPasswordReachesALogLineOrAModelRole) {
    test::await(service->init(true));
    const auto a = create(QStringLiteral("a"));
    // Updating, creating and deleting all run, so their log lines are covered as well.
    test::await(service->updateLocalProxy(a, kPassword + "2"));
    test::await(service->deleteLocalProxy(create(QStringLiteral("b")).localId));
    auto *model = service->localProxyModel();
    // Every role of every row is checked, so no model role can expose the password.
    for (int row = 0; row < model->rowCount(); ++row)
        for (const int role : model->roleNames().keys())
            EXPECT_FALSE(model->data(model->index(row, 0), role).toString().contains(kPassword)) << role;
    EXPECT_FALSE(storage_test::loggedText().contains(kPassword));
}

TEST(ProxyServiceConnectionCopy, AnOwnProxyInTheShapeOfABoughtOne) {
    struct Case {
        const char *host;
        IpVersion version;
    };
    // A bare IPv6 literal maps to IpVersion::six, while a hostname and a bracketed IPv6 literal
    // both map to four. The single port fills both the HTTP and SOCKS5 ports, and tags, access
    // addresses and the country stay empty.
    for (const Case c : {Case{"198.51.100.4", IpVersion::four}, Case{"2001:db8::7", IpVersion::six},
                         Case{"proxy.example.net", IpVersion::four}, Case{"[2001:db8::7]", IpVersion::four}}) {
        auto m = own(QStringLiteral("x"), QString::fromLatin1(c.host));
        m.localId = 9;
        const ProxyModel copy = ProxyService::mapLocalProxyForConnection(kPassword, m);
        EXPECT_EQ(copy.ipVersion, c.version) << c.host;
        EXPECT_EQ(copy.id, 9);
        EXPECT_EQ(copy.ip, QString::fromLatin1(c.host));
        EXPECT_EQ(copy.portHttp, 1080);
        EXPECT_EQ(copy.portSocks5, 1080);
        EXPECT_EQ(copy.username, QStringLiteral("me"));
        EXPECT_EQ(copy.password, kPassword);
        EXPECT_EQ(copy.typeProtocol, TypeProxyEnum::socks);
        EXPECT_EQ(copy.ipType, IpType::dedicated);
        EXPECT_FALSE(copy.vlessEnabled || copy.shadowsocksEnabled);
        EXPECT_TRUE(copy.tags.isEmpty() && copy.accessIps.isEmpty() && copy.countryId.isEmpty());
    }
}

// ---- protocols

ProxyModel offering(qint64 id, QList<TypeProxyEnum> protocols, TypeProxyEnum chosen = TypeProxyEnum::none) {
    ProxyModel p;
    p.id = id;
    p.username = QStringLiteral("u");
    p.password = QStringLiteral("p");
    p.portHttp = protocols.contains(TypeProxyEnum::http) ? 3128 : 0;
    p.portSocks5 = protocols.contains(TypeProxyEnum::socks) ? 1080 : 0;
    p.shadowsocksEnabled = protocols.contains(TypeProxyEnum::shadowsocks);
    p.vlessEnabled = protocols.contains(TypeProxyEnum::vless);
    p.typeProtocol = chosen;
    return p;
}

using P = TypeProxyEnum;

TEST(ProxyServiceProtocols, ResolveAndCommonProtocols) {
    struct Resolve {
        const char *name;
        ProxyModel proxy;
        std::optional<P> fallback;
        P expected;
    };
    // The proxy's own choice wins if it is offered. Otherwise the fallback wins if it is offered,
    // and failing that the first offered protocol in the order HTTP, SOCKS5, shadowsocks, VLESS.
    // With nothing offered the result is none.
    const std::vector<Resolve> resolve = {
        {"own choice offered", offering(1, {P::http, P::vless}, P::vless), P::http, P::vless},
        {"own choice gone, default offered", offering(1, {P::http, P::socks}, P::vless), P::socks, P::socks},
        {"default none", offering(1, {P::socks, P::http}), P::none, P::http},
        {"no default", offering(1, {P::vless, P::shadowsocks}), std::nullopt, P::shadowsocks},
        {"default not offered", offering(1, {P::vless}), P::http, P::vless},
        {"nothing offered", offering(1, {}), P::http, P::none},
    };
    for (const auto &c : resolve) EXPECT_EQ(ProxyService::resolveProtocol(c.proxy, c.fallback), c.expected) << c.name;

    // Credentials are part of HTTP and SOCKS5.
    auto noPassword = offering(1, {P::http, P::socks, P::vless});
    noPassword.password.clear();
    // HTTP and SOCKS5 need the password, so clearing it leaves only VLESS.
    EXPECT_EQ(ProxyService::availableProtocols(noPassword), QList<P>{P::vless});
    // The offered list always comes back in that fixed order, whatever order the flags were given
    // in.
    EXPECT_EQ(ProxyService::availableProtocols(offering(1, {P::vless, P::shadowsocks, P::socks, P::http})),
              (QList<P>{P::http, P::socks, P::shadowsocks, P::vless}));

    struct Common {
        const char *name;
        QList<ProxyModel> proxies;
        QList<P> expected;
    };
    // The common protocols are those offered by every proxy, in the same order; an empty input
    // gives none.
    const std::vector<Common> common = {
        {"empty", {}, {}},
        {"http+vless and http", {offering(1, {P::http, P::vless}), offering(2, {P::http})}, {P::http}},
        {"one", {offering(1, {P::vless, P::socks})}, {P::socks, P::vless}},
        {"nothing shared", {offering(1, {P::http}), offering(2, {P::vless})}, {}},
    };
    // Compared as vectors: Qt 6.4 compares an emptied QList with a never-filled
    // one by memcmp from a null pointer, which UBSan rejects.
    const auto items = [](const QList<P> &list) { return std::vector<P>(list.cbegin(), list.cend()); };
    for (const auto &c : common)
        EXPECT_EQ(items(ProxyService::commonAvailableProtocols(c.proxies)), items(c.expected)) << c.name;

    // SOCKS has the wire name "socks5", and none has an empty name.
    EXPECT_EQ(ProxyService::protocolWireName(P::socks), QStringLiteral("socks5"));
    EXPECT_EQ(ProxyService::protocolWireName(P::none), QString());
}

class ProxyServiceChangesTest : public ProxyServiceFixture {
protected:
    void SetUp() override {
        ProxyServiceFixture::SetUp();
        auto list = json::array();
        // Proxy 7 offers HTTP and VLESS, while proxy 8 offers only HTTP, which the protocol test
        // relies on.
        list.push_back({{"id", 7}, {"port_http", 3128}, {"username", "u"}, {"password", "p"}, {"vless_enabled", true}});
        list.push_back({{"id", 8}, {"port_http", 3128}, {"username", "u"}, {"password", "p"}});
        answerProxies(list);
        test::await(service->init(false));
        ASSERT_EQ(service->remoteProxies().size(), 2);
    }
    // Reads the per-proxy protocol choices that were persisted to the database.
    QList<ProxyLocalState> storedTypes() { return test::await(database->getAllProxyTypes()); }
};

TEST_F(ProxyServiceChangesTest, AutorenewSpellsTheKeyPerCountAndPatchesTheCache) {
    EXPECT_TRUE(test::await(service->autorenew({7}, 1)));
    EXPECT_TRUE(test::await(service->autorenew({7, 8}, 0)));
    // One id goes to autorenewProxy with "auto_renewal"; several go to autorenewProxies with
    // "ids", empty "filters" and "autorenewal".
    EXPECT_EQ(hook->calls, (QStringList{R"(autorenewProxy 7 {"auto_renewal":1})",
                                        R"(autorenewProxies {"ids":[7,8],"filters":{},"autorenewal":0})"}));
    EXPECT_EQ(service->remoteProxies()[0].autoRenewal, 0);

    EXPECT_TRUE(test::await(service->autorenew({8}, 30)));
    EXPECT_EQ(service->remoteProxies()[1].autoRenewal, 30);
    // When the hook answers false, the call reports failure and the cached value stays 30.
    hook->answer = false;
    EXPECT_FALSE(test::await(service->autorenew({8}, 0)));
    EXPECT_EQ(service->remoteProxies()[1].autoRenewal, 30);
}

TEST_F(ProxyServiceChangesTest, SelectProtocolsSendsNothingWhenOneProxyLacksTheProtocol) {
    // Proxy 8 lacks VLESS, so nothing is stored or changed, and an empty list also fails.
    EXPECT_FALSE(test::await(service->selectProtocols(service->remoteProxies(), P::vless)));
    EXPECT_FALSE(test::await(service->selectProtocols({}, P::http)));
    EXPECT_TRUE(storedTypes().isEmpty());
    EXPECT_EQ(service->remoteProxies()[0].typeProtocol, P::none);

    service->setSelectedProxy(service->remoteProxies()[0]);
    // Both proxies offer HTTP, so each gets a stored "HTTP" row, and both the cache and the
    // selected proxy are updated.
    EXPECT_TRUE(test::await(service->selectProtocols(service->remoteProxies(), P::http)));
    EXPECT_EQ(storedTypes(), (QList<ProxyLocalState>{{7, "HTTP"}, {8, "HTTP"}}));
    EXPECT_EQ(service->remoteProxies()[1].typeProtocol, P::http);
    EXPECT_EQ(service->selectedProxy().typeProtocol, P::http);

    EXPECT_TRUE(test::await(service->setTypeProxy(7, P::vless)));
    EXPECT_EQ(service->remoteProxies()[0].typeProtocol, P::vless);
}

TEST_F(ProxyServiceChangesTest, AccessIpsTagsAndNotesPatchTheCachedProxyOnlyOnSuccess) {
    backend.route("POST", api(QStringLiteral("/proxies/7/tags")), FakeRoute::json(200, json::object()));
    backend.route("POST", api(QStringLiteral("/proxies/7/accessips")), FakeRoute::json(200, json::object()));
    backend.route("DELETE", api(QStringLiteral("/proxies/7/tags/2")), FakeRoute::json(200, json::object()));
    // The comment route answers 500, so the note change below must fail.
    backend.route("POST", api(QStringLiteral("/proxy/8/comment")), FakeRoute::json(500, json::object()));

    const QList<TagsModel> tags{{1, "a", TagsColor::green}, {2, "b", TagsColor::green}};
    EXPECT_TRUE(test::await(service->putTags(tags, 7)));
    // putTags sends only the tag ids.
    EXPECT_EQ(backend.requests().last().jsonBody().dump(), R"({"ids":[1,2]})");
    EXPECT_EQ(service->remoteProxies()[0].tags, tags);
    EXPECT_TRUE(test::await(service->deleteTag(tags[1], 7)));
    EXPECT_EQ(service->remoteProxies()[0].tags, QList<TagsModel>{tags[0]});
    const QList<AccessIpModel> ips{{4, "", "192.0.2.1"}};
    EXPECT_TRUE(test::await(service->putAccessips(ips, 7)));
    EXPECT_EQ(service->remoteProxies()[0].accessIps, ips);

    // A failed note change leaves the cached comment empty.
    EXPECT_FALSE(test::await(service->changeNotes(QStringLiteral("x"), 8)));
    EXPECT_EQ(service->remoteProxies()[1].comment, QString());
    // Proxies not loaded are skipped.
    backend.route("POST", api(QStringLiteral("/proxies/99/tags")), FakeRoute::json(200, json::object()));
    // Id 99 is not in the cache, so the call succeeds without adding or changing any cached proxy.
    EXPECT_TRUE(test::await(service->putTags(tags, 99)));
    EXPECT_EQ(service->remoteProxies().size(), 2);
}

TEST_F(ProxyServiceChangesTest, RenewalReloadsTheRenewedProxies) {
    auto fresh = json::array();
    fresh.push_back({{"id", 8}, {"date_end", "2031-01-01"}});
    // After a renewal, the proxies are reloaded by id, and only a request filtered to id 8 gets
    // this row.
    backend.route("GET", api(QStringLiteral("/proxies")), FakeRoute::json(200, fresh),
                  fake::RouteCondition{{{"ids", "8"}}, {}});
    const BodyMap body{{"selected_ids", {8}}, {"period", 30}};
    EXPECT_TRUE(test::await(service->renewProxies(body)));
    EXPECT_EQ(hook->calls.last(), R"(renewProxies {"selected_ids":[8],"period":30})");
    // Proxy 8 takes the reloaded end date, while proxy 7 stays unchanged in first place.
    EXPECT_EQ(service->remoteProxies()[1].dateEnd, QStringLiteral("2031-01-01"));
    EXPECT_EQ(service->remoteProxies()[0].id, 7);
}

}  // namespace
