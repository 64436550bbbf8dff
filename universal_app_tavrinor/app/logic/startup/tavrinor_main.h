#pragma once

#include <QString>

#include "universal_app_tavrinor/app/logic/startup/app_root.h"

class QQmlEngine;
class QQuickWindow;

// The application's entry and its start-up sequence.
namespace TavrinorMain {

// Makes the module "Tavrinor" (types and QML files) importable in `engine`,
// with the fonts of its text styles registered.
void registerQmlModule(QQmlEngine &engine);

// `main`: registers the billing and proxy-renewal hooks and the host's URL
// opener (before anything else, so every registration block can resolve
// them), builds the window's content and calls bootstrap. Null, with the reason in `error`, when the
// content cannot be built. The run belongs to the engine; deleting it shuts
// the application down.
AppRoot *main(QQmlEngine &engine, QQuickWindow &window, AppRoot::Options options, QString *error);

// Starts the start-up sequence on the event loop once the window has shown
// its first frame (at once when it shows none), after registering the fonts
// (that frame, the splash's look, has no text). Everything it starts runs
// under the error guard: an error nothing else caught is logged as "Uncaught
// exception" and offered to the crash-report hook. When a step of the
// sequence fails, the window shows the reason and a Close button instead of
// the root.
void bootstrap(AppRoot &root);

}  // namespace TavrinorMain
