/*
 * Supplies the window core with its Win32 operations through one process-wide object. That object
 * registers the class, creates and places windows, reads the DPI and the theme, and routes every
 * window message back into the core. The static checks let the core's rectangle, message and
 * parameter types cross to the API without conversion. Each window's core object travels as the
 * creation parameter and is then kept in the window's user data, where later messages find it.
 */
#include "host/win32/win32_window.h"

#include "host/win32/windows_api.h"
#include <dwmapi.h>
#include <shellscalingapi.h>

#include <cstddef>
#include <string>

#include "host/win32/resources/resource.h"
#include "host/win32/wide_text.h"

// The core passes rectangles and message ids through unchanged.
static_assert(sizeof(HostRect) == sizeof(RECT) && offsetof(HostRect, left) == offsetof(RECT, left) &&
              offsetof(HostRect, top) == offsetof(RECT, top) && offsetof(HostRect, right) == offsetof(RECT, right) &&
              offsetof(HostRect, bottom) == offsetof(RECT, bottom));
// The core switches on its own message constants, so each must equal the system's value or that
// message would go unrecognised.
static_assert(window_message::kDestroy == WM_DESTROY && window_message::kSize == WM_SIZE &&
              window_message::kActivate == WM_ACTIVATE && window_message::kFontChange == WM_FONTCHANGE &&
              window_message::kNcCreate == WM_NCCREATE && window_message::kDpiChanged == WM_DPICHANGED &&
              window_message::kDwmColorizationColorChanged == WM_DWMCOLORIZATIONCOLORCHANGED);
static_assert(sizeof(WParam) == sizeof(WPARAM) && sizeof(LParam) == sizeof(LPARAM) &&
              sizeof(LResult) == sizeof(LRESULT));

namespace {

constexpr wchar_t kWindowClassName[] = L"HOST_RUNNER_WIN32_WINDOW";
// Windows 10 1809+ names this attribute DWMWA_USE_IMMERSIVE_DARK_MODE.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

// Window handles stay opaque in the core and are cast back here.
HWND hwnd(WindowHandle window) { return static_cast<HWND>(window); }

// Registered as the class's window procedure, so every message of every window of this class
// passes through the core.
LRESULT CALLBACK RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class Win32WindowOperations final : public WindowOperations {
public:
    void registerWindowClass() override {
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = &RouteMessage;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // The icon is loaded from the executable's own resources by its resource id.
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = nullptr;
        windowClass.lpszMenuName = nullptr;
        windowClass.lpszClassName = kWindowClassName;
        RegisterClassW(&windowClass);
    }
    void unregisterWindowClass() override { UnregisterClassW(kWindowClassName, nullptr); }

    unsigned monitorDpi(HostPoint point) override {
        const HMONITOR monitor = MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
        UINT dpiX = 0, dpiY = 0;
        // A failed query or a zero reading falls back to the core's base DPI; the horizontal value
        // stands for both axes.
        if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0) return kBaseDpi;
        return dpiX;
    }

    // The core is handed through as the creation parameter, which creationParameter reads back
    // during the create messages. A title that is not valid UTF-8 becomes an empty one.
    WindowHandle createWindow(std::string_view title, const PhysicalWindowRect &rect,
                              WindowCore *creationParameter) override {
        // No sizing border and no maximise box: the window keeps its size. Not
        // visible: it is shown once the engine has drawn.
        return CreateWindowExW(0, kWindowClassName, Utf8ToWide(title).value_or(L"").c_str(),
                               WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, rect.origin.x, rect.origin.y, rect.size.width,
                               rect.size.height, nullptr, nullptr, GetModuleHandleW(nullptr), creationParameter);
    }
    void destroyWindow(WindowHandle window) override { DestroyWindow(hwnd(window)); }
    LResult defaultProcessing(WindowHandle window, unsigned message, WParam wParam, LParam lParam) override {
        return DefWindowProcW(hwnd(window), message, wParam, lParam);
    }
    void postQuit(int exitCode) override { PostQuitMessage(exitCode); }

    // Valid only for messages whose lParam points to a CREATESTRUCTW, such as WM_NCCREATE.
    WindowCore *creationParameter(LParam lParam) override {
        return static_cast<WindowCore *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
    }
    // Stores the core pointer in the window, so messages after creation reach the same object
    // through userData; the slot holds 0 until set.
    void setUserData(WindowHandle window, WindowCore *object) override {
        SetWindowLongPtrW(hwnd(window), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    }
    WindowCore *userData(WindowHandle window) override {
        return reinterpret_cast<WindowCore *>(GetWindowLongPtrW(hwnd(window), GWLP_USERDATA));
    }
    void enableNonClientDpiScaling(WindowHandle window) override {
        // Present from Windows 10 1607 on; skipped where it is missing.
        const HMODULE user32 = LoadLibraryW(L"User32.dll");
        if (!user32) return;
        using EnableNonClientDpiScalingFn = BOOL(WINAPI *)(HWND);
        // The function is looked up at run time, so the program still starts where user32 lacks
        // it; the library is freed only after the call.
        if (const auto enable = reinterpret_cast<EnableNonClientDpiScalingFn>(
                reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling"))))
            enable(hwnd(window));
        FreeLibrary(user32);
    }

    void setWindowRect(WindowHandle window, const HostRect &rect) override {
        // Size and position change together, while the z-order and activation are kept.
        SetWindowPos(hwnd(window), nullptr, rect.left, rect.top, rect.width(), rect.height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HostRect clientRect(WindowHandle window) override {
        RECT rect{};
        GetClientRect(hwnd(window), &rect);
        return {rect.left, rect.top, rect.right, rect.bottom};
    }
    void setParent(WindowHandle child, WindowHandle parent) override { SetParent(hwnd(child), hwnd(parent)); }
    void moveWindow(WindowHandle window, const HostRect &rect, bool repaint) override {
        MoveWindow(hwnd(window), rect.left, rect.top, rect.width(), rect.height(), repaint);
    }
    void setFocus(WindowHandle window) override { SetFocus(hwnd(window)); }
    bool showNormal(WindowHandle window) override { return ShowWindow(hwnd(window), SW_SHOWNORMAL) != 0; }

    std::optional<std::uint32_t> readAppsUseLightTheme() override {
        DWORD value = 0;
        DWORD size = sizeof(value);
        const LSTATUS status =
            RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                         L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
        // Returns nullopt when the value cannot be read as a DWORD, for instance when it is
        // absent; otherwise the stored number as is.
        if (status != ERROR_SUCCESS) return std::nullopt;
        return value;
    }
    void setImmersiveDarkMode(WindowHandle window, bool dark) override {
        const BOOL enabled = dark ? TRUE : FALSE;
        // The attribute takes a BOOL, passed by address together with its size.
        DwmSetWindowAttribute(hwnd(window), kImmersiveDarkModeAttribute, &enabled, sizeof(enabled));
    }
};

// Created on first use, so the one object exists before the class is registered or any message is
// routed.
Win32WindowOperations &win32Operations() {
    static Win32WindowOperations instance;
    return instance;
}

LRESULT CALLBACK RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowCore::RouteMessage(win32Operations(), window, message, wParam, lParam);
}

}  // namespace

// Every Win32Window hands the same shared operations object to its core.
Win32Window::Win32Window() : WindowCore(win32Operations()) {}
