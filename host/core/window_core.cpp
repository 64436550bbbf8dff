/*
 * Runs the top-level window's life cycle through WindowOperations. Open registers the window class
 * once, creates the window at physical size, themes the title bar and calls AfterCreate.
 * RouteMessage binds the object to its window and forwards messages. TearDown runs BeforeDestroy,
 * destroys the window and unregisters the class once no object is alive.
 */
#include "host/core/window_core.h"

#include <utility>

#include "host/core/title_bar_theme.h"

int WindowCore::s_liveWindowCount = 0;
bool WindowCore::s_windowClassRegistered = false;

WindowCore::WindowCore(WindowOperations &operations) : m_operations(operations) { ++s_liveWindowCount; }

WindowCore::~WindowCore() {
    // Counted out first, so the last object's tear-down unregisters the class.
    // The hooks of derived classes are gone by now: the base ones run.
    --s_liveWindowCount;
    TearDown();
}

bool WindowCore::Open(std::string_view title, HostPoint origin, HostSize size) {
    // The live count includes this object, so this never unregisters the class.
    TearDown();
    if (!s_windowClassRegistered) {
        m_operations.registerWindowClass();
        s_windowClassRegistered = true;
    }
    // At 120 DPI an 890 × 625 window becomes 1112 × 781.
    const unsigned dpi = m_operations.monitorDpi(origin);
    // `this` goes along as the creation parameter, so RouteMessage can bind the object and set
    // m_window.
    const WindowHandle window = m_operations.createWindow(title, scaleToPhysical(origin, size, dpi), this);
    if (!window) return false;
    ApplyTitleBarTheme(window);
    return AfterCreate();
}

void WindowCore::TearDown() {
    // Only the outermost TearDown may unregister the class; the saved flag is restored at the end.
    const bool nested = std::exchange(m_tearingDown, true);
    BeforeDestroy();
    // Cleared first, so the destroy message, seeing m_tearingDown set, does not tear down again.
    if (const WindowHandle window = std::exchange(m_window, nullptr)) m_operations.destroyWindow(window);
    // The count reaches zero only in the last object's destructor.
    if (!nested && s_liveWindowCount == 0 && s_windowClassRegistered) {
        m_operations.unregisterWindowClass();
        s_windowClassRegistered = false;
    }
    m_tearingDown = nested;
}

HostRect WindowCore::ClientRect() { return m_window ? m_operations.clientRect(m_window) : HostRect{}; }

void WindowCore::EmbedChild(WindowHandle child) {
    m_child = child;
    m_operations.setParent(child, m_window);
    m_operations.moveWindow(child, ClientRect(), true);
    m_operations.setFocus(child);
}

bool WindowCore::ShowNormal() { return m_operations.showNormal(m_window); }

void WindowCore::ApplyTitleBarTheme(WindowHandle window) {
    if (const auto dark = immersiveDarkModeFor(m_operations.readAppsUseLightTheme()))
        m_operations.setImmersiveDarkMode(window, *dark);
}

LResult WindowCore::RouteMessage(WindowOperations &operations, WindowHandle window, unsigned message, WParam wParam,
                                 LParam lParam) {
    // The creation parameter comes only with this message, so the object goes into the window's
    // user data for later messages.
    if (message == window_message::kNcCreate) {
        WindowCore *object = operations.creationParameter(lParam);
        operations.setUserData(window, object);
        operations.enableNonClientDpiScaling(window);
        if (object) object->m_window = window;
        return operations.defaultProcessing(window, message, wParam, lParam);
    }
    // Messages before binding, or for a null object, get default processing.
    if (WindowCore *object = operations.userData(window)) return object->HandleMessage(window, message, wParam, lParam);
    return operations.defaultProcessing(window, message, wParam, lParam);
}

LResult WindowCore::HandleMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    switch (message) {
        case window_message::kDestroy:
            // The window is already going away, so TearDown must not destroy it again.
            m_window = nullptr;
            // Runs when the window is destroyed from outside TearDown, for example when the user
            // closes it.
            if (!m_tearingDown) TearDown();
            if (m_quitWhenClosed) m_operations.postQuit(0);
            return 0;
        case window_message::kDpiChanged:
            // lParam carries the system's suggested rectangle for the new DPI.
            if (const auto *suggested = reinterpret_cast<const HostRect *>(lParam))
                m_operations.setWindowRect(window, *suggested);
            return 0;
        case window_message::kSize:
            // Keeps the embedded child filling the client area after every resize.
            if (m_child) m_operations.moveWindow(m_child, ClientRect(), true);
            return 0;
        case window_message::kActivate:
            if (m_child) m_operations.setFocus(m_child);
            return 0;
        case window_message::kDwmColorizationColorChanged:
            ApplyTitleBarTheme(window);
            return 0;
        default:
            return m_operations.defaultProcessing(window, message, wParam, lParam);
    }
}
