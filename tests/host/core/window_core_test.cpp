/*
 * Exercises WindowCore against RecordingWindowOperations, which logs each window-system call as a
 * text line and lets a test feed messages back through send. The tests check the order of calls
 * during creation and the DPI scaling, and the title-bar theme taken from the light-theme setting.
 * They also check how the window handles its own messages and an embedded child. The shared window
 * class must be registered by the first opened window and unregistered only when the last
 * WindowCore object is gone. HookedWindow logs the two hooks so their place in that order can be
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/core/dpi_scaling.h"
#include "host/core/title_bar_theme.h"
#include "host/core/window_core.h"
#include "tests/host/core/recording_window_operations.h"

namespace {

using Calls = std::vector<std::string>;

// A window whose hooks leave a line in the operations' record.
class HookedWindow : public WindowCore {
public:
    // acceptCreate is what AfterCreate returns; false makes Open report failure even though the
    // window was already created.
    HookedWindow(RecordingWindowOperations &operations, bool acceptCreate = true)
        : WindowCore(operations), m_operations(operations), m_acceptCreate(acceptCreate) {}
    ~HookedWindow() override = default;

protected:
    bool AfterCreate() override {
        m_operations.calls.push_back("AfterCreate");
        return m_acceptCreate;
    }
    void BeforeDestroy() override { m_operations.calls.push_back("BeforeDestroy"); }

private:
    // Held as the recording type so the hooks write into the same call list the base class writes
    // to through its operations.
    RecordingWindowOperations &m_operations;
    bool m_acceptCreate;
};

// Counts identical lines in the record, for checks where only presence or repetition matters and
// order does not.
long count(const Calls &calls, const std::string &line) { return std::count(calls.begin(), calls.end(), line); }

TEST(HostDpiScaling, ScalesLogicalPixelsAndCutsFractions) {
    struct Case {
        unsigned dpi;
        PhysicalWindowRect expected;
    };
    const Case cases[] = {
        {96, {{10, 10}, {890, 625}}},    {120, {{12, 12}, {1112, 781}}},  {144, {{15, 15}, {1335, 937}}},
        {168, {{17, 17}, {1557, 1093}}}, {192, {{20, 20}, {1780, 1250}}},
    };
    // The expected rectangles match value times dpi over 96 with the fraction cut. At 144 DPI, 890
    // becomes 1335 and 625 becomes 937.5, kept as 937. At 96 DPI the logical values pass through
    // unchanged.
    for (const Case &c : cases) {
        EXPECT_EQ(scaleToPhysical({10, 10}, {890, 625}, c.dpi), c.expected) << c.dpi << " DPI";
    }
}

TEST(HostTitleBarTheme, FollowsAppsUseLightThemeAndKeepsTheLookWithoutIt) {
    EXPECT_EQ(immersiveDarkModeFor(std::nullopt), std::nullopt);
    // A light-theme setting of 0 asks for a dark title bar and 1 for a light one; no value leaves
    // the theme untouched.
    EXPECT_EQ(immersiveDarkModeFor(0u), std::optional<bool>(true));
    EXPECT_EQ(immersiveDarkModeFor(1u), std::optional<bool>(false));

    for (const auto &[value, expected] : std::vector<std::pair<std::optional<std::uint32_t>, std::string>>{
             {std::nullopt, ""}, {0u, "setImmersiveDarkMode W1 dark"}, {1u, "setImmersiveDarkMode W1 light"}}) {
        RecordingWindowOperations operations;
        operations.appsUseLightTheme = value;
        WindowCore window(operations);
        ASSERT_TRUE(window.Open("t", {10, 10}, {890, 625}));
        const auto themed = std::find_if(operations.calls.begin(), operations.calls.end(),
                                         [](const std::string &line) { return line.starts_with("setImmersive"); });
        EXPECT_EQ(themed == operations.calls.end() ? "" : *themed, expected);
        operations.calls.clear();
        // A colorization change applies the same theme call again, or nothing when the setting is
        // missing.
        operations.send(window.handle(), window_message::kDwmColorizationColorChanged);
        EXPECT_EQ(operations.calls, expected.empty() ? Calls{} : Calls{expected}) << "colorization change";
    }
}

TEST(HostWindowCore, OpensAHiddenWindowScaledForTheMonitor) {
    RecordingWindowOperations operations;
    operations.dpi = 144;
    operations.appsUseLightTheme = 0;
    {
        HookedWindow window(operations);
        ASSERT_TRUE(window.Open("universal_app_tavrinor", {10, 10}, {890, 625}));
        EXPECT_EQ(window.handle(), RecordingWindowOperations::handle(1));
        // The record starts with BeforeDestroy because Open first tears down any earlier window,
        // running the hook even when there was none. The monitor's DPI is then read at the
        // requested position and the size is scaled before creation. The object's own address
        // reaches default processing during creation, and the theme is set before AfterCreate
        // runs.
        EXPECT_EQ(operations.calls,
                  (Calls{"BeforeDestroy", "registerWindowClass", "monitorDpi 10,10",
                         "createWindow universal_app_tavrinor 15,15 1335x937", "enableNonClientDpiScaling W1",
                         "default W1 129 0 " + std::to_string(reinterpret_cast<LParam>(&window)),
                         "setImmersiveDarkMode W1 dark", "AfterCreate"}));
        operations.calls.clear();
    }
    // The object's end destroys the window once and, as the last one, unregisters the class.
    EXPECT_EQ(operations.calls, (Calls{"destroyWindow W1", "unregisterWindowClass"}));
}

TEST(HostWindowCore, FailedOrDeclinedCreationIsNotOpened) {
    RecordingWindowOperations operations;
    operations.failCreate = true;
    HookedWindow failed(operations);
    EXPECT_FALSE(failed.Open("t", {10, 10}, {890, 625}));
    // When creation itself fails, the hook is never run.
    EXPECT_EQ(count(operations.calls, "AfterCreate"), 0);

    RecordingWindowOperations accepting;
    HookedWindow declining(accepting, false);
    EXPECT_FALSE(declining.Open("t", {10, 10}, {890, 625}));
    // A declined window did reach AfterCreate once, yet Open still returns false.
    EXPECT_EQ(count(accepting.calls, "AfterCreate"), 1);
}

TEST(HostWindowCore, ClosedWindowQuitsOnlyWhenAskedAndIsNotDestroyedTwice) {
    for (const bool quitWhenClosed : {false, true}) {
        RecordingWindowOperations operations;
        HookedWindow window(operations);
        ASSERT_TRUE(window.Open("t", {10, 10}, {890, 625}));
        window.QuitWhenClosed(quitWhenClosed);
        operations.calls.clear();

        // The user closed it: the system destroyed the window and says so.
        EXPECT_EQ(operations.send(RecordingWindowOperations::handle(1), window_message::kDestroy), 0);
        EXPECT_EQ(window.handle(), nullptr);
        // The destroy message clears the handle and runs the hook. A quit with code 0 is posted
        // only when QuitWhenClosed(true) was set.
        EXPECT_EQ(operations.calls, quitWhenClosed ? (Calls{"BeforeDestroy", "postQuit 0"}) : Calls{"BeforeDestroy"});
        operations.calls.clear();
        window.TearDown();
        // With the handle already cleared, TearDown has nothing left to destroy.
        EXPECT_EQ(count(operations.calls, "destroyWindow W1"), 0);
    }
}

TEST(HostWindowCore, HandlesItsMessagesAndPassesTheRestOn) {
    RecordingWindowOperations operations;
    WindowCore window(operations);
    ASSERT_TRUE(window.Open("t", {10, 10}, {890, 625}));
    const WindowHandle w = window.handle();
    operations.calls.clear();

    // Without a child, size and activation touch nothing.
    EXPECT_EQ(operations.send(w, window_message::kSize), 0);
    EXPECT_EQ(operations.send(w, window_message::kActivate), 0);
    EXPECT_EQ(operations.calls, Calls{});

    const HostRect suggested{40, 50, 1375, 987};
    // The suggested rectangle arrives by address in the last parameter and is applied as it is.
    EXPECT_EQ(operations.send(w, window_message::kDpiChanged, 0x900090, reinterpret_cast<LParam>(&suggested)), 0);
    EXPECT_EQ(operations.calls, Calls{"setWindowRect W1 40,50,1375,987"});
    operations.calls.clear();

    const WindowHandle child = RecordingWindowOperations::handle(42);
    window.EmbedChild(child);
    // Embedding reparents the child, sizes it to the parent's client area and gives it focus.
    EXPECT_EQ(operations.calls, (Calls{"setParent W42 W1", "moveWindow W42 0,0,874,586 repaint", "setFocus W42"}));
    operations.calls.clear();

    operations.client = {0, 0, 600, 400};
    EXPECT_EQ(operations.send(w, window_message::kSize), 0);
    EXPECT_EQ(operations.send(w, window_message::kActivate), 0);
    // Once a child exists, resizing follows the current client rectangle and activation hands
    // focus back to the child.
    EXPECT_EQ(operations.calls, (Calls{"moveWindow W42 0,0,600,400 repaint", "setFocus W42"}));
    operations.calls.clear();

    // An unhandled message goes to default processing with its parameters, logged with the message
    // number in decimal. The default result is returned unchanged, the same value a window without
    // an object gets below.
    EXPECT_EQ(operations.send(w, 0x0200, 1, 2), 77);
    EXPECT_EQ(operations.calls, Calls{"default W1 512 1 2"});
    operations.calls.clear();

    EXPECT_EQ(operations.send(RecordingWindowOperations::handle(99), 0x0200), 77)
        << "a window without an object gets the default processing";
}

TEST(HostWindowCore, TheClassIsRegisteredOnceAndUnregisteredByTheLastObject) {
    RecordingWindowOperations operations;
    auto first = std::make_unique<WindowCore>(operations);
    auto second = std::make_unique<WindowCore>(operations);
    ASSERT_TRUE(first->Open("a", {0, 0}, {10, 10}));
    ASSERT_TRUE(second->Open("b", {0, 0}, {10, 10}));
    EXPECT_EQ(count(operations.calls, "registerWindowClass"), 1);
    EXPECT_EQ(WindowCore::liveWindowCount(), 2);

    // Closing the last window does not unregister while its object lives.
    operations.send(second->handle(), window_message::kDestroy);
    first.reset();
    EXPECT_EQ(count(operations.calls, "unregisterWindowClass"), 0);
    EXPECT_TRUE(WindowCore::windowClassRegistered());

    second.reset();
    EXPECT_EQ(count(operations.calls, "unregisterWindowClass"), 1);
    EXPECT_FALSE(WindowCore::windowClassRegistered());
    EXPECT_EQ(WindowCore::liveWindowCount(), 0);

    WindowCore third(operations);
    ASSERT_TRUE(third.Open("c", {0, 0}, {10, 10}));
    EXPECT_EQ(count(operations.calls, "registerWindowClass"), 2) << "registered again after it was unregistered";
}

TEST(HostWindowCore, OpeningAgainReplacesTheEarlierWindow) {
    RecordingWindowOperations operations;
    WindowCore window(operations);
    ASSERT_TRUE(window.Open("a", {0, 0}, {10, 10}));
    ASSERT_TRUE(window.Open("b", {0, 0}, {10, 10}));
    // The first window is destroyed before the second is created, and the class is not
    // unregistered in between.
    EXPECT_EQ(count(operations.calls, "destroyWindow W1"), 1);
    EXPECT_EQ(window.handle(), RecordingWindowOperations::handle(2));
    EXPECT_EQ(count(operations.calls, "unregisterWindowClass"), 0);
}

}  // namespace
