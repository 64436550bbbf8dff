#include "universal_app_tavrinor/app/logic/main/app_lifecycle.h"

#include <gtest/gtest.h>

#include <QWindow>
#include <functional>
#include <vector>

#include "recording_billing_hook.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/main/app_lifecycle_reactor.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/router/app_routes.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace storetest {
namespace {

// What the reactor started, in order.
AppLifecycleReactor::Reactions recording(QStringList &started) {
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

const QStringList kResumed{"proxy resumed", "settings resumed", "billing resumed"};
const QStringList kBackgrounded{"proxy backgrounded"};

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
    lifecycle->onApplicationStateChanged(Qt::ApplicationActive);
    lifecycle->onWindowVisibilityChanged(QWindow::Windowed);
    QStringList started;
    AppLifecycleReactor reactor(lifecycle, recording(started));
    GetParam().happen(*lifecycle);
    EXPECT_EQ(started, GetParam().started);
}

INSTANTIATE_TEST_SUITE_P(Changes, LifecycleTableTest, ::testing::ValuesIn(lifecycleCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AppLifecycleWindow, AMinimisedWindowCountsAsHidden) {
    AppLifecycle lifecycle;
    lifecycle.onApplicationStateChanged(Qt::ApplicationActive);
    QWindow window;
    lifecycle.watchWindow(&window);
    window.show();
    window.showMinimized();
    ASSERT_TRUE(test::waitUntil([&] { return window.visibility() == QWindow::Minimized; }));
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::hidden);
}

TEST(AppLifecycleReactorTest, ADisposedReactorStartsNothing) {
    auto lifecycle = std::make_shared<AppLifecycle>();
    QStringList started;
    AppLifecycleReactor reactor(lifecycle, recording(started));
    reactor.dispose();
    lifecycle->onWindowVisibilityChanged(QWindow::Minimized);
    EXPECT_TRUE(started.isEmpty());
}

// The reactor of the real route table lives only with the main shell.
class LifecycleShellTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        serviceLocator().unregister<BillingHook>();
        serviceLocator().registerSingleton<BillingHook>(billing);
        lifecycle = get<AppLifecycle>();
        lifecycle->onApplicationStateChanged(Qt::ApplicationActive);
        lifecycle->onWindowVisibilityChanged(QWindow::Windowed);
        router = std::make_unique<Router>(AppRoutes::table(serviceLocator()), [] { return true; });
        navigation().setRouter(router.get());
    }
    void TearDown() override {
        router.reset();
        StoreTest::TearDown();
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
    EXPECT_TRUE(events.isEmpty());

    router->go(QStringLiteral("/home"));
    events.clear();  // the main store's load
    pauseAndResume();
    EXPECT_EQ(events, QStringList{"onAppResumed"});
    EXPECT_NE(router->scopeOf(QStringLiteral("main"))->get<SettingsStore>(), nullptr);

    router->go(QStringLiteral("/login"));
    events.clear();
    pauseAndResume();
    EXPECT_TRUE(events.isEmpty());
}

}  // namespace
}  // namespace storetest
