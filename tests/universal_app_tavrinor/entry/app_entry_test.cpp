#include <gtest/gtest.h>

#include <QLibrary>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "support/test_support.h"
#include "universal_app_tavrinor/app_entry.h"
#include "universal_app_tavrinor/support/scene_graph_leftovers.h"

// The shared library as the host loads it: only its C entry points are
// used, nothing of it is linked into this test.
namespace {

class AppEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        library.setFileName(QStringLiteral(TAVRINOR_APP_LIBRARY));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        entry = reinterpret_cast<TavrinorAppMainFn>(library.resolve(TAVRINOR_APP_ENTRY_SYMBOL));
        shutdown = reinterpret_cast<TavrinorAppShutdownFn>(library.resolve(TAVRINOR_APP_SHUTDOWN_SYMBOL));
        ASSERT_NE(entry, nullptr);
        const auto abiVersion = reinterpret_cast<TavrinorAppAbiVersionFn>(library.resolve(TAVRINOR_APP_ABI_SYMBOL));
        ASSERT_NE(abiVersion, nullptr);
        EXPECT_EQ(abiVersion(), TAVRINOR_APP_ABI_VERSION);
        ASSERT_NE(shutdown, nullptr);
    }

    TavrinorHostContext context(int abiVersion = TAVRINOR_APP_ABI_VERSION) {
        return TavrinorHostContext{abiVersion, 0, nullptr, &engine, &window, nullptr};
    }

    apptest::SceneGraphLeftovers leftovers;  // goes after the window
    QQmlEngine engine;
    QQuickWindow window;
    QLibrary library;
    TavrinorAppMainFn entry = nullptr;
    TavrinorAppShutdownFn shutdown = nullptr;
};

bool hasItemNamed(QQuickItem *item, const QString &name) {
    if (item->objectName() == name) return true;
    for (QQuickItem *child : item->childItems())
        if (hasItemNamed(child, name)) return true;
    return false;
}

// Processes events until a timer started now has fired, so the work due by
// now has run: the start-up's write of the language on a first start joins
// the next turn of the event loop. (The library's count of its running work
// is not among its entry points.)
bool letDueWorkRun() {
    QTimer turn;
    turn.setSingleShot(true);
    bool fired = false;
    QObject::connect(&turn, &QTimer::timeout, [&] { fired = true; });
    turn.start(0);
    return test::waitUntil([&] { return fired; });
}

}  // namespace

TEST_F(AppEntryTest, TheEntryBuildsTheRootIntoTheWindowAndShutdownTakesItAway) {
    const TavrinorHostContext host = context();
    ASSERT_EQ(entry(&host), 0);
    EXPECT_EQ(entry(&host), 1);  // one run per process
    window.resize(890, 625);
    window.show();
    ASSERT_TRUE(test::waitUntil([&] { return hasItemNamed(window.contentItem(), QStringLiteral("splashScreen")); }));
    ASSERT_TRUE(letDueWorkRun());
    shutdown();
    EXPECT_TRUE(window.contentItem()->childItems().isEmpty());
}

TEST_F(AppEntryTest, AWrongHostIsRefused) {
    const TavrinorHostContext newer = context(TAVRINOR_APP_ABI_VERSION + 1);
    EXPECT_EQ(entry(&newer), 1);
    TavrinorHostContext noWindow = context();
    noWindow.window = nullptr;
    EXPECT_EQ(entry(&noWindow), 1);
    EXPECT_EQ(entry(nullptr), 1);
    EXPECT_TRUE(window.contentItem()->childItems().isEmpty());
}
