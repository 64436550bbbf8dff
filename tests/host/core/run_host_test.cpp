/*
 * Checks runHost against a fake platform and a fake main window that record their calls. The tests
 * assert the start-up and shut-down order, the exit code, the rule for opening a debug console,
 * and the project paths derived from the executable directory. The platform fake owns the call
 * list and the window fake writes to it by reference, so the window's destruction appears in order
 * among the platform calls. The last test checks EngineProject::beside and joinPath on their own,
 * with separator expectations that differ between Windows and other systems.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/core/engine_project.h"
#include "host/core/run_host.h"

namespace {

using Calls = std::vector<std::string>;

class FakeMainWindow : public HostMainWindow {
public:
    // Holds the platform's list by reference, so the platform must outlive the window.
    FakeMainWindow(Calls &calls, bool openSucceeds) : m_calls(calls), m_openSucceeds(openSucceeds) {}
    ~FakeMainWindow() override { m_calls.push_back("window destroyed"); }
    bool Open(std::string_view title, HostPoint origin, HostSize size) override {
        m_calls.push_back("Open " + std::string(title) + " " + std::to_string(origin.x) + "," +
                          std::to_string(origin.y) + " " + std::to_string(size.width) + "x" +
                          std::to_string(size.height));
        return m_openSucceeds;
    }
    void QuitWhenClosed(bool quit) override {
        m_calls.push_back(quit ? "QuitWhenClosed true" : "QuitWhenClosed false");
    }

private:
    Calls &m_calls;
    bool m_openSucceeds;
};

class FakePlatform : public HostPlatform {
public:
    Calls calls;
    bool parentConsole = true;
    bool debugger = false;
    bool openSucceeds = true;
    int loopExitCode = 0;
    EngineProject project;

    bool attachToParentConsole() override {
        calls.push_back("attachToParentConsole");
        return parentConsole;
    }
    bool debuggerPresent() override {
        calls.push_back("debuggerPresent");
        return debugger;
    }
    void openDebugConsole() override { calls.push_back("openDebugConsole"); }
    void initializeCom() override { calls.push_back("initializeCom"); }
    void uninitializeCom() override { calls.push_back("uninitializeCom"); }
    std::string executableDirectory() override { return "/opt/tavrinor"; }
    // Includes an empty argument and a non-ASCII one, to show that arguments reach the project
    // unchanged.
    std::vector<std::string> commandLineUtf8() override { return {"a", "b c", "", "Привет"}; }
    std::unique_ptr<HostMainWindow> createMainWindow(const EngineProject &p) override {
        calls.push_back("createMainWindow");
        // Keeps a copy of the project so the test can check the paths runHost built.
        project = p;
        return std::make_unique<FakeMainWindow>(calls, openSucceeds);
    }
    int runMessageLoop() override {
        calls.push_back("runMessageLoop");
        return loopExitCode;
    }
};

TEST(HostRunHost, OpensAConsoleOnlyUnderADebuggerWithoutAParentConsole) {
    struct Case {
        bool parentConsole;
        bool debugger;
        bool opensConsole;
    };
    for (const Case c :
         {Case{true, false, false}, Case{true, true, false}, Case{false, false, false}, Case{false, true, true}}) {
        FakePlatform platform;
        platform.parentConsole = c.parentConsole;
        platform.debugger = c.debugger;
        runHost(platform);
        const bool opened =
            std::find(platform.calls.begin(), platform.calls.end(), "openDebugConsole") != platform.calls.end();
        EXPECT_EQ(opened, c.opensConsole) << "parent console " << c.parentConsole << ", debugger " << c.debugger;
    }
}

TEST(HostRunHost, RunsTheWindowUntilItIsClosed) {
    FakePlatform platform;
    EXPECT_EQ(runHost(platform), 0);
    // Expected order: attach to the console, initialise COM, create the window, open it with a
    // fixed title, position and size, request quit on close, run the loop, and uninitialise COM.
    // The window is destroyed last, after COM is uninitialised.
    EXPECT_EQ(platform.calls, (Calls{"attachToParentConsole", "initializeCom", "createMainWindow",
                                     "Open universal_app_tavrinor 10,10 890x625", "QuitWhenClosed true",
                                     "runMessageLoop", "uninitializeCom", "window destroyed"}));
    // The expected paths are built with joinPath, so the test holds under either separator.
    EXPECT_EQ(platform.project.appLibraryPath, joinPath(joinPath("/opt/tavrinor", "data"), "app.so"));
    EXPECT_EQ(platform.project.icuDataPath, joinPath(joinPath("/opt/tavrinor", "data"), "icudtl.dat"));
    EXPECT_EQ(platform.project.entryArguments, (std::vector<std::string>{"a", "b c", "", "Привет"}));
    EXPECT_TRUE(platform.project.entryPoint.empty());

    FakePlatform exiting;
    exiting.loopExitCode = 1;
    // The loop's exit code is returned as runHost's own result.
    EXPECT_EQ(runHost(exiting), 1) << "the application ended the loop with its own code";
}

TEST(HostRunHost, AWindowThatCannotOpenEndsWithOne) {
    FakePlatform platform;
    platform.openSucceeds = false;
    EXPECT_EQ(runHost(platform), 1);
    // When Open fails, runHost returns 1 with no quit request, no loop and no COM
    // uninitialisation, but the window is still destroyed.
    EXPECT_EQ(platform.calls, (Calls{"attachToParentConsole", "initializeCom", "createMainWindow",
                                     "Open universal_app_tavrinor 10,10 890x625", "window destroyed"}));
}

TEST(HostEngineProject, LivesBesideTheProgram) {
    const EngineProject project = EngineProject::beside("/opt/tavrinor/", "data");
    // A trailing separator on the directory is not doubled when the subdirectory is appended.
    EXPECT_EQ(project.dataDirectory, "/opt/tavrinor/data") << "no second separator";
    EXPECT_EQ(project.assetsPath, joinPath(project.dataDirectory, "assets"));
    EXPECT_EQ(project.appLibraryPath, joinPath(project.dataDirectory, "app.so"));
#ifdef _WIN32
    EXPECT_EQ(joinPath("C:\\Program Files\\Tavrinor", "data"), "C:\\Program Files\\Tavrinor\\data");
    EXPECT_EQ(joinPath("C:\\Tavrinor\\", "data"), "C:\\Tavrinor\\data");
#else
    EXPECT_EQ(joinPath("/opt/tavrinor", "data"), "/opt/tavrinor/data");
    // Outside Windows, a trailing backslash is kept as part of the name and a slash is added after
    // it.
    EXPECT_EQ(joinPath("/opt/a\\", "data"), "/opt/a\\/data") << "a backslash is a file-name character here";
#endif
}

}  // namespace
