/*
 * Drives EngineWindow over WindowCore with recording fakes for the engine, its controller factory
 * and the window operations. All of them write into one call list, so the relative order of engine
 * steps and window steps can be asserted. The tests cover opening: creating the engine,
 * registering the plugins, embedding the engine view and showing the window only after the first
 * frame. They also cover declining when the engine or its view is missing, offering each message
 * to the engine before the base handling, tearing down on destroy before the quit request, and
 * replacing the engine when Open is called again. The plugin entry points reach the list through a
 * global pointer that SetUp sets and TearDown clears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/engine_window.h"
#include "host/core/plugin_registration.h"
#include "tests/host/core/recording_window_operations.h"

namespace {

using Calls = std::vector<std::string>;

// The engine side of the test: one record shared with the window operations,
// so the order of engine and window calls shows in one list.
struct EngineScript {
    // When set, the controller's engine() returns null.
    bool noEngine = false;
    // When set, the controller's viewWindow() returns null.
    bool noView = false;
    std::optional<unsigned> handledMessage;  // the engine takes this message itself
};

// Serves as both the registrar lookup and the registrar it hands out. Every plugin therefore
// receives this object, and its calls land in the shared list.
class RecordingEngine : public PluginRegistrarLookup, public TavrinorPluginRegistrar {
public:
    explicit RecordingEngine(Calls &calls) : m_calls(calls) {}
    TavrinorPluginRegistrarRef registrarForPlugin(const char *name) override {
        m_calls.push_back(std::string("registrar ") + name);
        return this;
    }
    void provideUrlOpener(TavrinorUrlOpenerFn) override { m_calls.push_back("urlOpener"); }

private:
    Calls &m_calls;
};

class RecordingController : public EngineViewController {
public:
    // Holds the script by reference, so changes a test makes to the script before creating the
    // window take effect.
    RecordingController(Calls &calls, const EngineScript &script) : m_calls(calls), m_script(script), m_engine(calls) {}
    // The destructor's line marks the moment the window releases the engine, which the ordering
    // tests search for.
    ~RecordingController() override { m_calls.push_back("engine shut down"); }

    PluginRegistrarLookup *engine() override { return m_script.noEngine ? nullptr : &m_engine; }
    // The engine view is always handle 50, which appears in the call list as W50.
    WindowHandle viewWindow() override { return m_script.noView ? nullptr : RecordingWindowOperations::handle(50); }
    std::optional<LResult> handleTopLevelWindowMessage(WindowHandle, unsigned message, WParam, LParam) override {
        // Only the scripted message is claimed, with result 5. Every other message returns
        // nullopt, so the window falls back to its own handling.
        if (m_script.handledMessage == message) {
            m_calls.push_back("engine handled " + std::to_string(message));
            return 5;
        }
        return std::nullopt;
    }
    void reloadSystemFonts() override { m_calls.push_back("reloadSystemFonts"); }
    void setNextFrameCallback(std::function<void()> callback) override {
        m_calls.push_back("setNextFrameCallback");
        // The callback is stored rather than called, so the test decides when the first frame
        // arrives by invoking nextFrame.
        nextFrame = std::move(callback);
    }
    void forceRedraw() override { m_calls.push_back("forceRedraw"); }

    std::function<void()> nextFrame;

private:
    Calls &m_calls;
    const EngineScript &m_script;
    RecordingEngine m_engine;
};

class RecordingFactory : public EngineViewControllerFactory {
public:
    RecordingFactory(Calls &calls, const EngineScript &script) : m_calls(calls), m_script(script) {}
    std::unique_ptr<EngineViewController> create(int width, int height, const EngineProject &project) override {
        // The line records the requested size and the project's app library path, which the
        // fixture's createLine reproduces.
        m_calls.push_back("create engine " + std::to_string(width) + "x" + std::to_string(height) + " " +
                          project.appLibraryPath);
        auto controller = std::make_unique<RecordingController>(m_calls, m_script);
        // Keeps a raw pointer to the newest controller so tests can reach nextFrame. The pointer
        // is usable only while the window still owns that controller.
        last = controller.get();
        return controller;
    }
    RecordingController *last = nullptr;

private:
    Calls &m_calls;
    const EngineScript &m_script;
};

// Plugin entry points are plain functions with no context argument, so they reach the call list
// through this global, which is set only while a fixture test runs.
Calls *g_pluginCalls = nullptr;
void registerFirst(TavrinorPluginRegistrarRef) { g_pluginCalls->push_back("plugin first"); }
void registerSecond(TavrinorPluginRegistrarRef registrar) {
    g_pluginCalls->push_back("plugin second");
    // Passing a null opener still records "urlOpener", which shows that the registrar this plugin
    // got is the recording engine.
    registrar->provideUrlOpener(nullptr);
}
// The order of this table is the order in which the test expects the plugins to register.
const PluginEntry kPlugins[] = {{"First", &registerFirst}, {"Second", &registerSecond}};

class EngineWindowTest : public ::testing::Test {
protected:
    void SetUp() override { g_pluginCalls = &operations.calls; }
    void TearDown() override { g_pluginCalls = nullptr; }

    std::unique_ptr<EngineWindow<WindowCore>> makeWindow() {
        return std::make_unique<EngineWindow<WindowCore>>(project, factory, kPlugins, operations);
    }
    // The calls from the engine's creation on.
    Calls callsFrom(const std::string &first) {
        // Returns everything from the first line that starts with the given prefix to the end.
        // When no line matches, find_if yields end and the result is empty.
        const auto start = std::find_if(operations.calls.begin(), operations.calls.end(),
                                        [&](const std::string &line) { return line.starts_with(first); });
        return Calls(start, operations.calls.end());
    }

    const EngineProject project = EngineProject::beside("/opt/t", "data");
    // The expected engine size equals the fake's default client rect, 874 by 586, not the 890 by
    // 625 outer size passed to Open.
    const std::string createLine = "create engine 874x586 " + project.appLibraryPath;
    RecordingWindowOperations operations;
    EngineScript script;
    // Declared after operations and script because it binds references to both at construction,
    // and members are initialised in declaration order.
    RecordingFactory factory{operations.calls, script};
};

TEST_F(EngineWindowTest, StartsTheEngineRegistersThePluginsAndShowsAfterTheFirstFrame) {
    auto window = makeWindow();
    ASSERT_TRUE(window->Open("t", {10, 10}, {890, 625}));
    // Expected order: create the engine; for each plugin, fetch its registrar and then run its
    // entry point; parent the view into window 1; size it to the client rect with repaint; focus
    // it; set the next-frame callback; force a redraw.
    EXPECT_EQ(callsFrom("create engine"),
              (Calls{createLine, "registrar First", "plugin first", "registrar Second", "plugin second", "urlOpener",
                     "setParent W50 W1", "moveWindow W50 0,0,874,586 repaint", "setFocus W50", "setNextFrameCallback",
                     "forceRedraw"}));
    EXPECT_EQ(std::count_if(operations.calls.begin(), operations.calls.end(),
                            [](const std::string &line) { return line.starts_with("showNormal"); }),
              0)
        << "hidden until the first frame";

    // Clearing first leaves only the calls caused by the first frame.
    operations.calls.clear();
    factory.last->nextFrame();
    EXPECT_EQ(operations.calls, Calls{"showNormal W1"});
}

TEST_F(EngineWindowTest, DeclinesWhenTheEngineOrItsViewIsMissing) {
    // The first pass has no engine but a view, and the second has an engine but no view. Open must
    // return false in both cases.
    for (const bool missingEngine : {true, false}) {
        script.noEngine = missingEngine;
        script.noView = !missingEngine;
        operations.calls.clear();
        auto window = makeWindow();
        EXPECT_FALSE(window->Open("t", {10, 10}, {890, 625}));
        const Calls calls = callsFrom("create engine");
        EXPECT_EQ(calls.size(), 1u) << "no plugin registered, nothing embedded";
        // Destroying the window object must release the engine first. The trailing comment on the
        // next check lists the three lines expected from that point on.
        window.reset();
        EXPECT_EQ(callsFrom("engine shut down").size(), 3u);  // shut down, destroyWindow, unregisterWindowClass
    }
}

TEST_F(EngineWindowTest, OffersEveryMessageToTheEngineFirst) {
    // The engine claims only kSize and answers it with 5, so the first send below must skip the
    // base handling.
    script.handledMessage = window_message::kSize;
    auto window = makeWindow();
    ASSERT_TRUE(window->Open("t", {10, 10}, {890, 625}));
    operations.calls.clear();

    EXPECT_EQ(operations.send(window->handle(), window_message::kSize), 5);
    EXPECT_EQ(operations.calls, Calls{"engine handled 5"}) << "the base handling is skipped";
    operations.calls.clear();

    // The engine declines a font change, so the window reloads the system fonts and then passes
    // the message to default processing, whose fake result 77 comes back.
    EXPECT_EQ(operations.send(window->handle(), window_message::kFontChange, 0, 0), 77);
    EXPECT_EQ(operations.calls, (Calls{"reloadSystemFonts", "default W1 29 0 0"}));
    operations.calls.clear();

    // Activation is answered with 0 and only moves focus to the engine view W50, with no default
    // processing.
    EXPECT_EQ(operations.send(window->handle(), window_message::kActivate), 0);
    EXPECT_EQ(operations.calls, Calls{"setFocus W50"});
}

TEST_F(EngineWindowTest, ClosingEndsTheEngineBeforeTheQuitRequest) {
    auto window = makeWindow();
    ASSERT_TRUE(window->Open("t", {10, 10}, {890, 625}));
    // Set after Open, so the destroy below is expected to post a quit with exit code 0.
    window->QuitWhenClosed(true);
    operations.calls.clear();

    // The engine must be shut down before the quit is posted, and the controller pointer must be
    // null afterwards.
    operations.send(window->handle(), window_message::kDestroy);
    EXPECT_EQ(operations.calls, (Calls{"engine shut down", "postQuit 0"}));
    EXPECT_EQ(window->viewController(), nullptr);
    operations.calls.clear();

    // No engine left: messages go straight to the base, the font change reloads nothing.
    operations.send(RecordingWindowOperations::handle(1), window_message::kFontChange);
    // Destroying the window object once the native window is gone only unregisters the class, with
    // no second engine shutdown.
    window.reset();
    EXPECT_EQ(operations.calls, (Calls{"default W1 29 0 0", "unregisterWindowClass"}));
}

TEST_F(EngineWindowTest, OpeningAgainReplacesTheEngine) {
    auto window = makeWindow();
    ASSERT_TRUE(window->Open("a", {10, 10}, {890, 625}));
    // A second Open on the same object must succeed and replace the first engine.
    ASSERT_TRUE(window->Open("b", {10, 10}, {890, 625}));
    // The tear-down of the first window ended its engine before the second started.
    const Calls calls = callsFrom("create engine");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "engine shut down"), 1);
    // The search for createLine starts after the first line, so it finds the second creation,
    // which must come after the single shutdown.
    EXPECT_LT(std::find(calls.begin(), calls.end(), "engine shut down"),
              std::find(calls.begin() + 1, calls.end(), createLine));
}

}  // namespace
