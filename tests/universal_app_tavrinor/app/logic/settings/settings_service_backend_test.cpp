// SettingsService over the real settings and authentication stacks, against
// the fake backend on loopback.
#include <gtest/gtest.h>

#include "data/remote/account_test_stack.h"
#include "domain/domain_injection.h"
#include "domain/fakes/fake_repository_registration.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"

using namespace accounttest;
using fake::FakeRoute;

namespace {

class SettingsServiceBackendTest : public AccountStack {
protected:
    // The order matters. The access token is saved before any request can go out. The locator is
    // then emptied and refilled with hooks and fakes. Next, the fake settings and auth
    // repositories are swapped for the stack's real ones. Only after that do the domain and app
    // injection run.
    void SetUp() override {
        AccountStack::SetUp();
        ASSERT_TRUE(await(preferences->saveAccessToken(kAccess)));
        NetworkRequestHandler::resetForTesting();
        ServiceLocator &locator = serviceLocator();
        locator.reset();
        FeatureHooks::registerHooks(locator);
        DomainFakes::registerFakeRepositories(locator);
        locator.unregister<SettingsRepository>();
        locator.registerSingleton<SettingsRepository>(settings);
        locator.unregister<AuthRepository>();
        locator.registerSingleton<AuthRepository>(auth);
        DomainInjection::configureInjection(locator);
        AppInjection::configureInjection(locator);
    }
    // The reverse of SetUp: the locator and request handler are cleared before the stack itself is
    // torn down.
    void TearDown() override {
        serviceLocator().reset();
        NetworkRequestHandler::resetForTesting();
        AccountStack::TearDown();
    }
};

}  // namespace

// Each list load asks for the first page of 100. With one item returned for each list, neither
// list reports more.
TEST_F(SettingsServiceBackendTest, InitLoadsTheUserAccessIpsAndTagsWithTheExactQueries) {
    primary.route("GET", api(QStringLiteral("/user")), FakeRoute::json(200, {{"email", str(kEmail)}, {"id", 9}}));
    primary.route("GET", api(QStringLiteral("/accessips")),
                  FakeRoute::json(200, json::array({{{"value", "10.0.0.1"}, {"name", ""}, {"id", 3}}})));
    primary.route("GET", api(QStringLiteral("/tags")),
                  FakeRoute::json(200, json::array({{{"color", "red"}, {"value", "work"}, {"id", 5}}})));

    const auto service = serviceLocator().get<SettingsService>();
    test::await(service->init());

    EXPECT_EQ(service->user(), (UserModel{.id = 9, .email = kEmail}));
    EXPECT_EQ(service->accessIpList().items(),
              (QList<AccessIpModel>{{.id = 3, .name = QString(), .value = QStringLiteral("10.0.0.1")}}));
    EXPECT_EQ(service->tagsList().items(),
              (QList<TagsModel>{{.id = 5, .value = QStringLiteral("work"), .color = TagsColor::red}}));
    EXPECT_FALSE(service->isMoreAccessip());
    EXPECT_FALSE(service->isMoreTags());
    EXPECT_FALSE(service->isInitUser());

    // Rebuilds each request as method, path and raw query, so the order and the exact query
    // strings are checked in one comparison.
    QStringList requests;
    for (const auto &request : primary.requests())
        requests.append(QString::fromUtf8(request.method) + QLatin1Char(' ') + request.path +
                        (request.rawQuery.isEmpty() ? QString() : QLatin1Char('?') + request.rawQuery));
    EXPECT_EQ(requests, (QStringList{"GET " + api(QStringLiteral("/user")),
                                     "GET " + api(QStringLiteral("/accessips?limit=100&offset=0")),
                                     "GET " + api(QStringLiteral("/tags?limit=100&offset=0"))}));
    // Every request carries the token saved in SetUp as a bearer authorization header.
    for (const auto &request : primary.requests())
        EXPECT_EQ(request.header("authorization"), "Bearer " + kAccess.toUtf8());
}

TEST_F(SettingsServiceBackendTest, ASearchGoesOutWithOnlyItsQuery) {
    primary.route("GET", api(QStringLiteral("/tags")), FakeRoute::json(200, json::array()));
    const auto service = serviceLocator().get<SettingsService>();
    // A search sends only its query, with no limit or offset, and the space is percent-encoded as
    // %20.
    EXPECT_TRUE(test::await(service->fetchTags(false, false, QStringLiteral("wo rk"))).isEmpty());
    ASSERT_EQ(primary.requests().size(), 1);
    EXPECT_EQ(primary.requests().first().rawQuery, QStringLiteral("query=wo%20rk"));
}
