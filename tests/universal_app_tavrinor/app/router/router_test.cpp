/*
 * Runs the application's route table against in-memory repositories under a session value the test
 * sets. The tests check which location and page stack a target yields, and how pop, push,
 * pushReplacement and the named routes behave. They also cover how extra values become page
 * arguments and how RouterAdapter spreads pages over nested navigators. The redirect reads the
 * fixture's session field at each navigation, so tests set it before navigating.
 * NavigationService::nestedLocation is checked on its own at the end.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "domain/entities/local_proxy_model.h"
#include "domain/entities/session_state.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/locale/locale_fixture.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/router/app_routes.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/router.h"
#include "universal_app_tavrinor/app/router/router_adapter.h"

namespace {

// The application's table over the application block on in-memory
// repositories (the main shell builds its main store at once), in the
// language of the test's locale service; the session is whatever the test
// sets.
class RouterTest : public ::testing::Test {
protected:
    // The order of registration matters: hooks, fake repositories, domain injection and then the
    // app block. After that, whichever LocaleService was registered is swapped for the fixture's
    // one, so pages read their language from localeService.
    RouterTest() {
        FeatureHooks::registerHooks(locator);
        DomainFakes::registerFakeRepositories(locator);
        DomainInjection::configureInjection(locator);
        AppInjection::initApp(locator);
        locator.unregister<LocaleService>();
        locator.registerSingleton<LocaleService>(localeService);
        // Only authenticated and guest count as signed in. With the default unauthorized session,
        // protected targets such as "/home" end on "/splash".
        router = std::make_unique<Router>(AppRoutes::table(locator), [this] {
            return session == SessionState::authenticated || session == SessionState::guest;
        });
    }

    // The stores the pages made start their loads (over the fakes, which
    // suspend like a real store); they end here, on the objects they use.
    void TearDown() override { EXPECT_TRUE(test::letSpawnedWorkEnd()) << "the start-up work did not end"; }

    // Lists the shell ids of the top page in the order the page holds them.
    QStringList shellsOfTop() const {
        QStringList ids;
        for (const RouteNode *shell : router->pages().back().shells) ids << shell->shellId;
        return ids;
    }

    // Members are built in declaration order, so the locale fixture exists before localeService,
    // and the locator before the router. At teardown the router goes first.
    SessionState session = SessionState::unauthorized;
    // The language the no-connection page speaks (English at first).
    LocaleFixture locale;
    std::shared_ptr<LocaleService> localeService = locale.service(QStringLiteral("en"));
    ServiceLocator locator;
    std::unique_ptr<Router> router;
};

struct Case {
    const char *name;
    SessionState session;
    const char *target;
    const char *location;
    QStringList pages;
};

// Unauthorized targets "/home" and "/check_proxy" redirect to "/splash", while "/information",
// "/enter_code" and "/force_update" stay open. "/subsriptions" opens the order form, but
// "/subscriptions" matches nothing and shows RouterErrorPage, as does the partial
// "/my_proxy/about". A nested location gives one page per matched segment, for example three for
// the about-proxy result.
const Case kCases[] = {
    {"UnauthorizedHome", SessionState::unauthorized, "/home", "/splash", {"SplashScreen"}},
    {"UnauthorizedInformation", SessionState::unauthorized, "/information", "/information", {"DocumentsScreen"}},
    {"UnauthorizedEnterCode", SessionState::unauthorized, "/enter_code", "/enter_code", {"EnterCodeView"}},
    {"UnauthorizedForceUpdate", SessionState::unauthorized, "/force_update", "/force_update", {"ForceUpdatePage"}},
    {"UnauthorizedCheckProxy", SessionState::unauthorized, "/check_proxy", "/splash", {"SplashScreen"}},
    {"GuestSettings", SessionState::guest, "/settings", "/settings", {"SettingsScreen"}},
    {"AuthenticatedHome", SessionState::authenticated, "/home", "/home", {"HomeScreen"}},
    {"OrderFormTab", SessionState::authenticated, "/subsriptions", "/subsriptions", {"CreateOrderScreen"}},
    {"SubscriptionsUnmatched", SessionState::authenticated, "/subscriptions", "/subscriptions", {"RouterErrorPage"}},
    {"CheckProxyResult",
     SessionState::guest,
     "/check_proxy/result_check_proxy",
     "/check_proxy/result_check_proxy",
     {"CheckProxyScreen", "ResultCheckProxyScreen"}},
    {"Countries", SessionState::authenticated, "/countries", "/countries", {"CountriesScreen"}},
    {"OrderFormCountries",
     SessionState::authenticated,
     "/create_order/countries",
     "/create_order/countries",
     {"CreateOrderScreen", "CountriesScreen"}},
    {"FaqFeedback", SessionState::authenticated, "/faq/feedback", "/faq/feedback", {"FAQScreen", "FeedbackScreen"}},
    {"Feedback", SessionState::authenticated, "/feedback", "/feedback", {"FeedbackScreen"}},
    {"AboutProxyResult",
     SessionState::authenticated,
     "/my_proxy/about_proxy/result_check_proxy",
     "/my_proxy/about_proxy/result_check_proxy",
     {"MyProxyScreen", "AboutProxyScreen", "ResultCheckProxyScreen"}},
    {"PartialLocation", SessionState::authenticated, "/my_proxy/about", "/my_proxy/about", {"RouterErrorPage"}},
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class RouterTable : public RouterTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

// The session is set before go because the redirect is evaluated during the navigation.
TEST_P(RouterTable, SessionAndTargetGiveTheLocationAndItsPageStack) {
    const Case &c = GetParam();
    session = c.session;
    router->go(QString::fromLatin1(c.target));
    EXPECT_EQ(router->currentLocation(), QString::fromLatin1(c.location));
    EXPECT_EQ(router->pageTypes(), c.pages);
}

INSTANTIATE_TEST_SUITE_P(Cases, RouterTable, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Before any navigation the router already stands on "/splash", inside the "splash" shell.
TEST_F(RouterTest, StartsOnTheSplashInsideTheSplashShell) {
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/splash"));
    EXPECT_EQ(shellsOfTop(), QStringList{QStringLiteral("splash")});
}

// The stack for the nested location holds one page per level, each with its own matched location.
// A pop on the last page changes nothing, so locationChanged fires only twice: once for go and
// once for the first pop.
TEST_F(RouterTest, PopReturnsToTheParentAndDoesNothingOnTheLastPage) {
    session = SessionState::guest;
    QSignalSpy changed(router.get(), &Router::locationChanged);
    router->go(QStringLiteral("/check_proxy/result_check_proxy"));
    ASSERT_EQ(router->pages().size(), 2u);
    EXPECT_EQ(router->pages()[0].matchedLocation, QStringLiteral("/check_proxy"));
    EXPECT_EQ(router->pages()[1].matchedLocation, QStringLiteral("/check_proxy/result_check_proxy"));
    router->pop();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/check_proxy"));
    EXPECT_EQ(router->pageTypes(), QStringList{QStringLiteral("CheckProxyScreen")});
    router->pop();
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/check_proxy"));
    EXPECT_EQ(router->pages().size(), 1u);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("/check_proxy/result_check_proxy"));
    EXPECT_EQ(changed[1][0].toString(), QStringLiteral("/check_proxy"));
}

TEST_F(RouterTest, PushStacksTheLeafAndPushReplacementSwapsTheTop) {
    session = SessionState::authenticated;
    router->go(QStringLiteral("/home"));
    // Push adds only the leaf: ResultCheckProxyScreen goes on top of HomeScreen without
    // CheckProxyScreen.
    router->push(QStringLiteral("/check_proxy/result_check_proxy"));
    EXPECT_EQ(router->pageTypes(), (QStringList{"HomeScreen", "ResultCheckProxyScreen"}));
    router->pushReplacement(QStringLiteral("/account"));
    EXPECT_EQ(router->pageTypes(), (QStringList{"HomeScreen", "AccountScreen"}));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/account"));
    // The redirect runs on a push too.
    session = SessionState::unauthorized;
    router->push(QStringLiteral("/settings"));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/splash"));
}

// With no extra value, "action" defaults to AppRoutes::actionChangeType and "period" to 0. A map's
// "type" key becomes the "action" argument, so type 3 gives action 3.
TEST_F(RouterTest, ActionPageWithoutExtraChangesTheTypeForZeroDays) {
    session = SessionState::authenticated;
    router->go(QStringLiteral("/my_proxy/action"));
    const auto &arguments = router->pages().back().arguments;
    EXPECT_EQ(arguments.value(QStringLiteral("action")).toInt(), AppRoutes::actionChangeType);
    EXPECT_EQ(arguments.value(QStringLiteral("period")).toInt(), 0);

    router->go(QStringLiteral("/my_proxy/action"), QVariantMap{{"type", 3}, {"period", 30}});
    EXPECT_EQ(router->pages().back().arguments.value(QStringLiteral("action")).toInt(), 3);
    EXPECT_EQ(router->pages().back().arguments.value(QStringLiteral("period")).toInt(), 30);
}

TEST_F(RouterTest, LocalProxyFormEditsOnlyALocalProxyModel) {
    session = SessionState::guest;
    // A string is not a LocalProxyModel, so the form still opens but without a "localProxy"
    // argument.
    router->go(QStringLiteral("/my_proxy/local_proxy_form"), QStringLiteral("not a proxy"));
    EXPECT_EQ(router->pageTypes(), (QStringList{"MyProxyScreen", "LocalProxyFormScreen"}));
    EXPECT_FALSE(router->pages().back().arguments.value(QStringLiteral("localProxy")).isValid());

    LocalProxyModel proxy;
    proxy.name = QStringLiteral("office");
    router->go(QStringLiteral("/my_proxy/local_proxy_form"), QVariant::fromValue(proxy));
    const QVariant argument = router->pages().back().arguments.value(QStringLiteral("localProxy"));
    ASSERT_TRUE(argument.canConvert<LocalProxyModel>());
    EXPECT_EQ(argument.value<LocalProxyModel>().name, QStringLiteral("office"));
}

// The title and description come from the locale service when the route is entered. After the
// change to Russian, a new go produces Russian text.
TEST_F(RouterTest, NoInternetPageSpeaksTheSelectedLanguage) {
    router->go(QStringLiteral("/no-internet"));
    EXPECT_EQ(router->pageTypes(), QStringList{QStringLiteral("InformationProblemAppScreen")});
    EXPECT_EQ(router->pages().back().kind(), PageKind::toolkitDefault);
    EXPECT_EQ(router->pages().back().arguments.value(QStringLiteral("title")).toString(),
              QStringLiteral("No internet connection"));
    EXPECT_EQ(router->pages().back().arguments.value(QStringLiteral("description")).toString(),
              QStringLiteral("Try using\nanother mobile or Wi\u2011Fi network."));
    // The change is awaited so that the next go reads the new language.
    test::await(localeService->changeLocalization(LocaleEnum::ru));
    router->go(QStringLiteral("/no-internet"));
    EXPECT_EQ(router->pages().back().arguments.value(QStringLiteral("title")).toString(),
              QStringLiteral("Нет соединения с интернетом"));
}

// With no extra map, title and description default to empty strings and contentKey stays absent.
TEST_F(RouterTest, DocumentsPageReadsItsMapWithDefaults) {
    router->go(QStringLiteral("/information"));
    const auto none = router->pages().back().arguments;
    EXPECT_EQ(none.value(QStringLiteral("title")).toString(), QString());
    EXPECT_EQ(none.value(QStringLiteral("description")).toString(), QString());
    EXPECT_FALSE(none.value(QStringLiteral("contentKey")).isValid());

    router->go(QStringLiteral("/information"), QVariantMap{{"title", "Terms"}, {"contentKey", "terms"}});
    const auto given = router->pages().back().arguments;
    EXPECT_EQ(given.value(QStringLiteral("title")).toString(), QStringLiteral("Terms"));
    EXPECT_EQ(given.value(QStringLiteral("contentKey")).toString(), QStringLiteral("terms"));
}

// Two names lead to "/information". Going by "splash_information" puts the page in the "signIn"
// shell, which is the entry that matches first in table order. An unknown name leaves the stack
// untouched.
TEST_F(RouterTest, NamesReachTheirLocationWhichMatchesInTableOrder) {
    EXPECT_EQ(router->locationOfName(QStringLiteral("splash_information")), QStringLiteral("/information"));
    EXPECT_EQ(router->locationOfName(QStringLiteral("information")), QStringLiteral("/information"));
    router->goNamed(QStringLiteral("splash_information"));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/information"));
    EXPECT_EQ(shellsOfTop(), QStringList{QStringLiteral("signIn")});

    router->pushNamed(QStringLiteral("no_such_name"));
    EXPECT_EQ(router->pages().size(), 1u);
}

// The web payment page has no host shells, so RouterAdapter places it on the root navigator,
// animated, above the DesktopMainScreen frame. The three lower pages stay in the main navigator,
// found through the frame's navigatorKey property.
TEST_F(RouterTest, WebPaymentStandsOnTheRootNavigatorAboveTheMainFrame) {
    session = SessionState::authenticated;
    router->go(QStringLiteral("/balance/payment/paymentMethods/web_payment"), QStringLiteral("https://pay.example/1"));
    EXPECT_EQ(router->pageTypes(),
              (QStringList{"BalanceScreen", "PaymentScreen", "PaymentMethodsScreen", "WebPaymentScreen"}));
    const Router::Page &top = router->pages().back();
    EXPECT_TRUE(top.hostShells().empty());
    EXPECT_EQ(top.kind(), PageKind::toolkitDefault);
    EXPECT_EQ(top.arguments.value(QStringLiteral("url")).toString(), QStringLiteral("https://pay.example/1"));

    RouterAdapter adapter(*router);
    const QVariantList root = adapter.items(QStringLiteral("root"));
    ASSERT_EQ(root.size(), 2);
    EXPECT_EQ(root[0].toMap().value(QStringLiteral("type")).toString(), QStringLiteral("DesktopMainScreen"));
    EXPECT_EQ(root[1].toMap().value(QStringLiteral("type")).toString(), QStringLiteral("WebPaymentScreen"));
    EXPECT_TRUE(root[1].toMap().value(QStringLiteral("animated")).toBool());

    const QString mainKey =
        root[0].toMap().value(QStringLiteral("properties")).toMap().value(QStringLiteral("navigatorKey")).toString();
    QStringList mainPages;
    for (const QVariant &item : adapter.items(mainKey)) mainPages << item.toMap().value("type").toString();
    EXPECT_EQ(mainPages, (QStringList{"BalanceScreen", "PaymentScreen", "PaymentMethodsScreen"}));
}

// Navigators nest from root to the DesktopMainScreen frame, then the main navigator with
// MainScreen, then the tab navigator with HomeScreen. HomeScreen, as the first page, is not
// animated. After a push, the lower items keep their keys, so they are reused rather than rebuilt.
TEST_F(RouterTest, EachNavigatorShowsItsShellsFramesAndLowerItemsKeepTheirKeys) {
    session = SessionState::guest;
    RouterAdapter adapter(*router);
    router->go(QStringLiteral("/home"));
    const QVariantMap frame = adapter.items(QStringLiteral("root")).value(0).toMap();
    EXPECT_EQ(frame.value(QStringLiteral("type")).toString(), QStringLiteral("DesktopMainScreen"));
    const QString mainKey =
        frame.value(QStringLiteral("properties")).toMap().value(QStringLiteral("navigatorKey")).toString();
    const QVariantList inMain = adapter.items(mainKey);
    ASSERT_EQ(inMain.size(), 1);
    EXPECT_EQ(inMain[0].toMap().value(QStringLiteral("type")).toString(), QStringLiteral("MainScreen"));
    const QString tabKey =
        inMain[0].toMap().value(QStringLiteral("properties")).toMap().value(QStringLiteral("navigatorKey")).toString();
    const QVariantMap home = adapter.items(tabKey).value(0).toMap();
    EXPECT_EQ(home.value(QStringLiteral("type")).toString(), QStringLiteral("HomeScreen"));
    EXPECT_FALSE(home.value(QStringLiteral("animated")).toBool());

    router->push(QStringLiteral("/account"));
    const QVariantList after = adapter.items(mainKey);
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].toMap().value(QStringLiteral("key")), inMain[0].toMap().value(QStringLiteral("key")));
    EXPECT_EQ(after[1].toMap().value(QStringLiteral("type")).toString(), QStringLiteral("AccountScreen"));
    EXPECT_EQ(adapter.items(QStringLiteral("root")).value(0).toMap().value(QStringLiteral("key")),
              frame.value(QStringLiteral("key")));
}

// Joins the matched location and the path, dropping the remove text where it appears. "/home" and
// "/home/home" with "/home" removed both give "/notes", while an absent or empty remove text
// leaves a plain join.
TEST(NestedLocation, JoinsAndDropsTheRemoveText) {
    struct {
        const char *matched, *path, *remove, *expected;
    } cases[] = {
        {"/my_proxy", "/notes", "/home", "/my_proxy/notes"},   {"/home", "/notes", "/home", "/notes"},
        {"/my_proxy", "/notes", "/absent", "/my_proxy/notes"}, {"/home/home", "/notes", "/home", "/notes"},
        {"/my_proxy", "/notes", "", "/my_proxy/notes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NavigationService::nestedLocation(QString::fromLatin1(c.matched), QString::fromLatin1(c.path),
                                                    QString::fromLatin1(c.remove)),
                  QString::fromLatin1(c.expected))
            << c.matched << " " << c.path << " " << c.remove;
}
