#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include "shared/service_locator.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/app_startup.h"
#include "universal_app_tavrinor/support/scene_graph_leftovers.h"

namespace apptest {

// The application started in this process the way the host starts it: an
// engine, a window of the host's size, TavrinorMain::main, and then the event
// loop. Every harness has its own service locator, so each test starts from
// an empty one (the hooks are registered by main, as in the program).
class AppHarness {
public:
    AppHarness();
    // Shuts the run down like the host (content, stores, guards, registrations),
    // once the work the run started has ended.
    ~AppHarness();

    // Runs main. `options.locator` is ignored: the harness's own locator is used.
    bool start(AppRoot::Options options = {}, QString *error = nullptr);
    // Processes events until the start-up reaches `status` (false after `timeoutMs`).
    bool waitForStatus(AppStartup::Status status, int timeoutMs = 10000);
    // Processes events until the window has drawn a frame (apptest::waitForFrame).
    bool waitForFrame(int timeoutMs = test::kFirstFrameTimeoutMs);

    // The first visual item named `objectName` under the window's content.
    QQuickItem *findItem(const QString &objectName) const;
    AppStartup *startup() const { return m_run ? m_run->startup() : nullptr; }
    AppRoot *run() const { return m_run; }
    void shutDown();

    SceneGraphLeftovers leftovers;  // declared first: goes after the window
    QQmlEngine engine;
    QQuickWindow window;
    ServiceLocator locator;

private:
    QPointer<AppRoot> m_run;
};

// The local database of this process's application data directory, left
// with a schema version newer than this build knows, while the object lives.
class NewerLocalDatabase {
public:
    NewerLocalDatabase();
    ~NewerLocalDatabase();

    const QString &path() const { return m_path; }

private:
    QString m_path;
};

}  // namespace apptest
