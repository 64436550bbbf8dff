/*
 * Tests how AppLifecycle turns application-state and window-visibility changes into reactor
 * reactions. A table of cases starts from an active application with its window shown, plays a
 * sequence of changes, and compares the reactions that stub callbacks record in order. Other tests
 * cover a real minimised window and a disposed reactor. The shell fixture uses a recording billing
 * hook and the real route table, and checks that reactions reach stores only while the main shell
 * is on screen.
 */
#include "universal_app_tavrinor/app/logic/main/app_lifecycle.h"

#include <gtest/gtest.h>

#include <QWindow>
#include <functional>
#include <vector>

#include "recording_billing_hook.h"
#include "store_test_fixture.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "universal_app_tavrinor/app/logic/main/app_lifecycle_reactor.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/router/app_routes.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace storetest {
namespace {

// What the reactor started, in order.
AppLifecycleReactor::Reactions recording(QStringList &started) {
    // Each callback appends to started, which is captured by reference and must outlive the
    // reactor.
    AppLifecycleReactor::Reactions reactions;
    reactions.proxyResumed = [&started] { started.append("proxy resumed"); };
    reactions.settingsResumed = [&started] { started.append("settings resumed"); };
    reactions.billingResumed = [&started] { started.append("billing resumed"); };
    reactions.proxyBackgrounded = [&started] { started.append("proxy backgrounded"); };
    return reactions;
}

struct LifecycleCase {
    const char *name;
    std::function<void(AppLifecycle &)> happen;  // from an active application with its window shown
    QStringList started;
};

// Resumed reactions run in this order: proxy, then settings, then billing.
const QStringList kResumed{"proxy resumed", "settings resumed", "billing resumed"};
const QStringList kBackgrounded{"proxy backgrounded"};

// Inactive alone starts nothing, and only a return to active resumes. After quitting has begun, a
// later inactive state adds nothing.
const LifecycleCase lifecycleCases[] = {
    {"Inactive", [](AppLifecycle &l) { l.onApplicationStateChanged(Qt::ApplicationInactive); }, {}},
    {"ActiveAgain",
     [](AppLifecycle &l) {
         l.onApplicationStateChanged(Qt::ApplicationInactive);
         l.onApplicationStateChanged(Qt::ApplicationActive);
     },
     kResumed},
    {"Minimised",
     [](AppLifecycle &l) {
         l.onApplicationStateChanged(Qt::ApplicationInactive);
         l.onWindowVisibilityChanged(QWindow::Minimized);
     },
     kBackgrounded},
    {"MinimisedThenRestored",
     [](AppLifecycle &l) {
         // The second minimise event and the restore add nothing; only the return to active
         // resumes.
         l.onWindowVisibilityChanged(QWindow::Minimized);
         l.onApplicationStateChanged(Qt::ApplicationInactive);
         l.onWindowVisibilityChanged(QWindow::Windowed);
         l.onApplicationStateChanged(Qt::ApplicationActive);
     },
     kBackgrounded + kResumed},
    {"WindowHidden", [](AppLifecycle &l) { l.onWindowVisibilityChanged(QWindow::Hidden); }, kBackgrounded},
    {"ApplicationHidden", [](AppLifecycle &l) { l.onApplicationStateChanged(Qt::ApplicationHidden); }, kBackgrounded},
    {"Suspended", [](AppLifecycle &l) { l.onApplicationStateChanged(Qt::ApplicationSuspended); }, kBackgrounded},
    {"AboutToQuit",
     [](AppLifecycle &l) {
         l.onAboutToQuit();
         l.onApplicationStateChanged(Qt::ApplicationInactive);
     },
     kBackgrounded},
};

class LifecycleTableTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTableTest, EachChangeStartsItsReactions) {
    auto lifecycle = std::make_shared<AppLifecycle>();
    // The start state is set before the reactor exists, so reaching it is not recorded.
    lifecycle->onApplicationStateChanged(Qt::ApplicationActive);
    lifecycle->onWindowVisibilityChanged(QWindow::Windowed);
    QStringList started;
    AppLifecycleReactor reactor(lifecycle, recording(started));
    GetParam().happen(*lifecycle);
    EXPECT_EQ(started, GetParam().started);
}

// Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(Changes, LifecycleTableTest, ::testing::ValuesIn(lifecycleCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AppLifecycleWindow, AMinimisedWindowCountsAsHidden) {
    AppLifecycle lifecycle;
    lifecycle.onApplicationStateChanged(Qt::ApplicationActive);
    QWindow window;
    lifecycle.watchWindow(&window);
    window.show();
    window.showMinimized();
    // The minimised state arrives through the event loop, so the test polls for it.
    ASSERT_TRUE(test::waitUntil([&] { return window.visibility() == QWindow::Minimized; }));
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::hidden);
}

TEST(AppLifecycleReactorTest, ADisposedReactorStartsNothing) {
    auto lifecycle = std::make_shared<AppLifecycle>();
    QStringList started;
    AppLifecycleReactor reactor(lifecycle, recording(started));
    // After dispose, even a hide starts nothing.
    reactor.dispose();
    lifecycle->onWindowVisibilityChanged(QWindow::Minimized);
    EXPECT_TRUE(started.isEmpty());
}

// The reactor of the real route table lives only with the main shell.
class LifecycleShellTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The recording hook replaces the registered one, so billing reactions show up in events.
        serviceLocator().unregister<BillingHook>();
        serviceLocator().registerSingleton<BillingHook>(billing);
        lifecycle = get<AppLifecycle>();
        lifecycle->onApplicationStateChanged(Qt::ApplicationActive);
        lifecycle->onWindowVisibilityChanged(QWindow::Windowed);
        router = std::make_unique<Router>(AppRoutes::table(serviceLocator()), [] { return true; });
        navigation().setRouter(router.get());
    }
    void TearDown() override {
        // The router and its route scopes are released before the base teardown.
        router.reset();
        StoreTest::TearDown();
        // A proxy store the reactions created reached for the engine client.
        SingboxClient::resetForTesting();
    }
    void pauseAndResume() {
        lifecycle->onApplicationStateChanged(Qt::ApplicationInactive);
        lifecycle->onApplicationStateChanged(Qt::ApplicationActive);
        settle();
    }

    QStringList events;
    std::shared_ptr<apptest::RecordingBillingHook> billing = std::make_shared<apptest::RecordingBillingHook>(events);
    std::shared_ptr<AppLifecycle> lifecycle;
    std::unique_ptr<Router> router;
};

TEST_F(LifecycleShellTest, NothingHappensOutsideTheMainShell) {
    router->go(QStringLiteral("/login"));
    pauseAndResume();
    // Outside the main shell the reactor does nothing, so no billing call is recorded.
    EXPECT_TRUE(events.isEmpty());

    router->go(QStringLiteral("/home"));
    events.clear();  // the main store's load
    pauseAndResume();
    // Within the main shell a pause and resume reaches billing once.
    EXPECT_EQ(events, QStringList{"onAppResumed"});
    EXPECT_NE(router->scopeOf(QStringLiteral("main"))->get<SettingsStore>(), nullptr);

    router->go(QStringLiteral("/login"));
    events.clear();
    pauseAndResume();
    EXPECT_TRUE(events.isEmpty());
}

// The proxy store re-reads the connection on resume and writes its traffic
// counters when the window goes: both look the store up in the main shell.
TEST_F(LifecycleShellTest, AResumeAndAHideReachTheProxyStore) {
    // Each pass goes from login to home, so the main scope starts without a ProxyStore.
    for (const bool resume : {true, false}) {
        router->go(QStringLiteral("/login"));
        router->go(QStringLiteral("/home"));
        RouteScope *main = router->scopeOf(QStringLiteral("main"));
        ASSERT_NE(main, nullptr);
        EXPECT_FALSE(main->isCreated(QStringLiteral("ProxyStore")));
        lifecycle->onApplicationStateChanged(Qt::ApplicationInactive);
        settle();
        // Inactive alone does not reach the proxy store.
        EXPECT_FALSE(main->isCreated(QStringLiteral("ProxyStore"))) << "inactive does nothing";
        if (resume) {
            lifecycle->onApplicationStateChanged(Qt::ApplicationActive);
        } else {
            lifecycle->onWindowVisibilityChanged(QWindow::Minimized);
        }
        settle();
        // Both the resume and the hide create the ProxyStore on demand in the main scope.
        EXPECT_TRUE(main->isCreated(QStringLiteral("ProxyStore"))) << (resume ? "resumed" : "hidden");
        // The window and the active state are restored before the next pass.
        lifecycle->onWindowVisibilityChanged(QWindow::Windowed);
        lifecycle->onApplicationStateChanged(Qt::ApplicationActive);
        settle();
    }
}

}  // namespace
}  // namespace storetest
