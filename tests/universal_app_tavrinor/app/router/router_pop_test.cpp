/*
 * Checks that the router's popped signal fires only when a pop removes a page, and that a
 * navigation's extra value reaches the opened page as its arguments. The fixture builds a Router
 * over the application's route table and hands it to the run's navigation service. It then goes to
 * "/home" and pushes "/account", so every test starts on two pages. A table of steps drives either
 * the navigation service or the main store, and one parameterised test compares the recorded
 * popped locations and the final location. Two more tests cover the signal's timing, its
 * forwarding through RouterAdapter and argument mapping.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "shared/app_logger.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/main/main_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/router/app_routes.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/route_scope.h"
#include "universal_app_tavrinor/app/router/router.h"
#include "universal_app_tavrinor/app/router/router_adapter.h"

namespace {

// The application's table with a signed-in session, driven as the stores
// drive it: through the run's navigation service (the process's locator,
// over the in-memory repositories). Records the locations of popped pages.
class RouterPopTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The guard lambda always returns true, so no route in these tests is redirected for lack
        // of a session.
        router = std::make_unique<Router>(AppRoutes::table(serviceLocator()), [] { return true; });
        // The navigation service must hold this router before the go and push below, which reach
        // the table through it.
        navigation().setRouter(router.get());
        // The fixture's context object is the receiver, so this lambda, which captures this, is
        // disconnected when the fixture is destroyed.
        QObject::connect(router.get(), &Router::popped, &context,
                         [this](quint64, const QString &location) { popped << location; });
        navigation().go(QStringLiteral("/home"));
        navigation().push(QStringLiteral("/account"));
        // Setup should record no pops, but the list is emptied anyway so each case compares only
        // what its own steps popped.
        popped.clear();
    }

    void TearDown() override {
        // Work started by the pages' stores is let end while the router still exists; the router
        // is released before the base teardown.
        EXPECT_TRUE(test::letSpawnedWorkEnd()) << "the start-up work did not end";
        router.reset();
        StoreTest::TearDown();
    }

    template <typename Store>
    std::shared_ptr<Store> mainStore() {
        // Takes the store from the router's "main" scope; the table cases use MainStore and the
        // extra-map test uses SettingsStore from it.
        return router->scopeOf(QStringLiteral("main"))->get<Store>();
    }

    QObject context;
    std::unique_ptr<Router> router;
    QStringList popped;
};

struct PopCase {
    const char *name;
    // From "/home" with "/account" pushed on it.
    std::function<void(NavigationService &, MainStore &)> steps;
    QStringList popped;
    const char *location;
};

// Stack before each case is [/home, /account]. In PopOnTheLastPage the first pop records
// "/account" and the second finds one page and records nothing. TabSwitch, Go and PushReplacement
// record no pop. In PopAfterAReplacement "/feedback" replaces "/account" silently, and only the
// pop records "/feedback".
const PopCase kPopCases[] = {
    {"PushThenPop", [](NavigationService &n, MainStore &) { n.pop(); }, {"/account"}, "/home"},
    {"TwoPushesTwoPops",
     [](NavigationService &n, MainStore &) {
         n.push(QStringLiteral("/faq"));
         n.push(QStringLiteral("/faq/feedback"));
         n.pop();
         n.pop();
     },
     {"/faq/feedback", "/faq"},
     "/account"},
    {"PopOnTheLastPage",
     [](NavigationService &n, MainStore &) {
         n.pop();
         n.pop();
     },
     {"/account"},
     "/home"},
    {"TabSwitch",
     [](NavigationService &, MainStore &m) { m.switchTab(3, QStringLiteral("/settings")); },
     {},
     "/settings"},
    {"Go", [](NavigationService &n, MainStore &) { n.go(QStringLiteral("/orders")); }, {}, "/orders"},
    {"PushReplacement",
     [](NavigationService &n, MainStore &) { n.pushReplacement(QStringLiteral("/feedback")); },
     {},
     "/feedback"},
    {"PopAfterAReplacement",
     [](NavigationService &n, MainStore &) {
         n.pushReplacement(QStringLiteral("/feedback"));
         n.pop();
     },
     {"/feedback"},
     "/home"},
};

// Lets gtest print a failing parameter by its case name instead of its bytes.
void PrintTo(const PopCase &c, std::ostream *os) { *os << c.name; }

class PopTable : public RouterPopTest, public ::testing::WithParamInterface<PopCase> {};

}  // namespace

TEST_P(PopTable, OnlyAPopTellsTheLeavingPage) {
    const PopCase &c = GetParam();
    c.steps(navigation(), *mainStore<MainStore>());
    EXPECT_EQ(popped, c.popped);
    EXPECT_EQ(router->currentLocation(), QString::fromLatin1(c.location));
}

// The suffix generator names each test after its case, for example Cases/PopTable.PushThenPop.
INSTANTIATE_TEST_SUITE_P(Cases, PopTable, ::testing::ValuesIn(kPopCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RouterPopTest, ThePopNamesTheLeavingPageAfterTheStackChanged) {
    RouterAdapter adapter(*router);
    QSignalSpy adapterPopped(&adapter, &RouterAdapter::popped);
    // The key of "/account" is read before the pop, while that page is still on top.
    const quint64 accountKey = router->pages().back().key;
    QString locationThen;
    // Connected before the spy. When the handler runs the location is already "/home", which shows
    // the stack changes before popped is emitted.
    QObject::connect(router.get(), &Router::popped, &context,
                     [&](quint64, const QString &) { locationThen = router->currentLocation(); });
    QSignalSpy routerPopped(router.get(), &Router::popped);
    navigation().pop();
    ASSERT_EQ(routerPopped.count(), 1);
    EXPECT_EQ(routerPopped[0][0].value<quint64>(), accountKey);
    EXPECT_EQ(locationThen, QStringLiteral("/home"));
    ASSERT_EQ(adapterPopped.count(), 1);
    // The adapter forwards the pop as a string built from the key; a key of 7 would give "page:7".
    EXPECT_EQ(adapterPopped[0][0].toString(), QStringLiteral("page:%1").arg(accountKey));
}

// The extra value of a navigation reaches the page it opens as properties of
// the same names, where the route has no reader of its own.
TEST_F(RouterPopTest, AnExtraMapBecomesTheArgumentsOfTheTargetPageOnly) {
    mainStore<SettingsStore>()->openSelectedBlocks(SettingsBloks::resultCheckProxy);
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/check_proxy/result_check_proxy"));
    EXPECT_EQ(router->pageTypes().last(), QStringLiteral("ResultCheckProxyScreen"));
    // The settings store opens the result page with withState set to true.
    EXPECT_EQ(router->pages().back().arguments, (QVariantMap{{QStringLiteral("withState"), true}}));

    navigation().push(QStringLiteral("/my_proxy/about_proxy/result_check_proxy"),
                      QVariantMap{{QStringLiteral("withState"), false}});
    EXPECT_EQ(router->pages().back().arguments, (QVariantMap{{QStringLiteral("withState"), false}}));

    // On `go` the pages below the target take nothing from it.
    navigation().router().go(QStringLiteral("/check_proxy/result_check_proxy"),
                             QVariantMap{{QStringLiteral("withState"), true}});
    ASSERT_EQ(router->pages().size(), 2u);
    EXPECT_TRUE(router->pages()[0].arguments.isEmpty());
    EXPECT_EQ(router->pages()[1].arguments, (QVariantMap{{QStringLiteral("withState"), true}}));

    // What is not a map gives no properties, and says so.
    appLogger().clearHistory();
    navigation().push(QStringLiteral("/check_proxy/result_check_proxy"), QStringLiteral("yes"));
    EXPECT_TRUE(router->pages().back().arguments.isEmpty());
    bool logged = false;
    // Any one matching entry is enough to set logged.
    for (const AppLogEntry &entry : appLogger().history())
        logged =
            logged || entry.text.contains(QStringLiteral("ResultCheckProxyScreen: an extra value of type QString"));
    EXPECT_TRUE(logged);
}
