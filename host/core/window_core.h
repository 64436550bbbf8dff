#pragma once

#include <string_view>

#include "host/core/host_platform.h"
#include "host/core/window_operations.h"
#include "host/core/window_types.h"

// The host's top-level window: registers the program's window class once,
// creates the window scaled for the monitor's DPI, routes its messages to the
// object, keeps one embedded child filling the client area, follows the app
// theme in the title bar and, when asked, ends the message loop when the
// window is destroyed. Every system call goes through `WindowOperations`.
//
// Process-wide state (`liveWindowCount`, `windowClassRegistered`) is touched
// only on the UI thread.
class WindowCore : public HostMainWindow {
public:
    explicit WindowCore(WindowOperations &operations);
    ~WindowCore() override;
    WindowCore(const WindowCore &) = delete;
    WindowCore &operator=(const WindowCore &) = delete;

    // True when the window exists and `AfterCreate` accepted it. Origin and
    // size are logical pixels. A window this object opened before is torn down
    // first.
    bool Open(std::string_view title, HostPoint origin, HostSize size) override;
    void QuitWhenClosed(bool quitWhenClosed) override { m_quitWhenClosed = quitWhenClosed; }

    // Runs `BeforeDestroy`, destroys the window if it exists and, once no
    // window object is left, unregisters the window class.
    void TearDown();

    HostRect ClientRect();
    // Makes `child` the window's only content: parented, filling the client
    // area, focused.
    void EmbedChild(WindowHandle child);
    // Shows the window normally; whether it was visible before.
    bool ShowNormal();

    WindowHandle handle() const { return m_window; }
    WindowHandle child() const { return m_child; }

    // The window procedure: binds the object on the non-client creation
    // message and hands every later message to its `HandleMessage`.
    static LResult RouteMessage(WindowOperations &operations, WindowHandle window, unsigned message, WParam wParam,
                                LParam lParam);

    static int liveWindowCount() { return s_liveWindowCount; }
    static bool windowClassRegistered() { return s_windowClassRegistered; }

protected:
    virtual LResult HandleMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam);
    // After the window was created; false declines it (the window counts as
    // not opened).
    virtual bool AfterCreate() { return true; }
    // Before the window is destroyed.
    virtual void BeforeDestroy() {}

    void ApplyTitleBarTheme(WindowHandle window);
    WindowOperations &operations() { return m_operations; }

private:
    WindowOperations &m_operations;
    WindowHandle m_window = nullptr;
    WindowHandle m_child = nullptr;
    bool m_quitWhenClosed = false;
    // Set while `TearDown` destroys the window, so the destroy message that
    // arrives meanwhile does not tear down a second time.
    bool m_tearingDown = false;

    static int s_liveWindowCount;
    static bool s_windowClassRegistered;
};
