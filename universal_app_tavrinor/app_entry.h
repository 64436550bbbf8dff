#pragma once
// The one C entry point between the host program and the application library.
//
// The host (build/bin/universal_app_tavrinor) creates the process, the window and the QML engine,
// registers its native plugins, then loads "data/app.so" (resolved beside the executable) and calls
// `tavrinor_app_main` once, on the UI thread, before its event loop runs. The application builds
// its root item into the window's content item and starts its own start-up on the event loop; the
// call itself returns at once. The host shows the window after a 0 result and ends with exit code 1
// (naming the reason on stderr) for any other result. Once the window is shown, the host's exit code
// is the event loop's: 0 after the window was closed, or the code the application passed to
// QCoreApplication::exit().
//
// The host registers its native plugins before the call; the QQmlEngine's dynamic property
// "tavrinorHostPlugins" (a QStringList) names them in registration order.
//
// Plain C types only (plus opaque Qt object pointers), so the two sides stay compatible across
// compilers; bump TAVRINOR_APP_ABI_VERSION when the struct changes.

class QQmlEngine;
class QQuickWindow;

#define TAVRINOR_APP_ABI_VERSION 1
#define TAVRINOR_APP_ENTRY_SYMBOL "tavrinor_app_main"
#define TAVRINOR_APP_SHUTDOWN_SYMBOL "tavrinor_app_shutdown"
#define TAVRINOR_APP_ABI_SYMBOL "tavrinor_app_abi_version"

extern "C" {

struct TavrinorHostContext {
    int abiVersion;           // TAVRINOR_APP_ABI_VERSION of the host
    int argc;                 // command-line arguments after the program path
    const char *const *argv;  // each as UTF-8 (an unconvertible one is "")
    QQmlEngine *engine;       // owned by the host
    QQuickWindow *window;     // owned by the host; still hidden during the call
    // The host's URL-opening plugin: opens a URL in the default browser or mail program and
    // returns whether it was handed over. The application applies its own scheme allow-list first.
    bool (*openUrl)(const char *utf8Url);
};

// Returns 0 when the application has taken the window; anything else is a failed entry.
typedef int (*TavrinorAppMainFn)(const TavrinorHostContext *context);

// Optional: the TAVRINOR_APP_ABI_VERSION the library was built with. When the library exports it
// and it differs from the host's, the host does not call the entry point and names the mismatch.
typedef int (*TavrinorAppAbiVersionFn)();

// Called by the host once its event loop has ended, before it destroys the engine and the window
// (optional symbol: a library without it is fine).
typedef void (*TavrinorAppShutdownFn)();

}  // extern "C"
