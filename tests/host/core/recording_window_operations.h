/*
 * A WindowOperations fake for host tests. Each call is appended to calls as a line of text, and
 * windows are small numbered handles printed as W1, W2 and so on. A map stands in for per-window
 * user data, so routed messages can find their WindowCore again. Public fields let a test set the
 * DPI, a creation failure, the light-theme setting and the client rect before driving the code
 * under test.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/core/window_core.h"
#include "host/core/window_operations.h"

// Window operations that record each call as a line of text and behave like
// the window system where it matters to the message table: creating a window
// routes the non-client creation message, destroying one routes the destroy
// message, both synchronously.
class RecordingWindowOperations : public WindowOperations {
public:
    // Each line starts with the operation's name, so tests can compare the whole list or search
    // for a prefix.
    std::vector<std::string> calls;
    unsigned dpi = 96;
    bool failCreate = false;
    // Empty means the setting could not be read.
    std::optional<std::uint32_t> appsUseLightTheme;
    // Returned by clientRect for every window, whatever the handle.
    HostRect client{0, 0, 874, 586};

    void registerWindowClass() override { calls.push_back("registerWindowClass"); }
    void unregisterWindowClass() override { calls.push_back("unregisterWindowClass"); }
    unsigned monitorDpi(HostPoint point) override {
        calls.push_back("monitorDpi " + std::to_string(point.x) + "," + std::to_string(point.y));
        return dpi;
    }
    WindowHandle createWindow(std::string_view title, const PhysicalWindowRect &rect,
                              WindowCore *creationParameter) override {
        calls.push_back("createWindow " + std::string(title) + " " + std::to_string(rect.origin.x) + "," +
                        std::to_string(rect.origin.y) + " " + std::to_string(rect.size.width) + "x" +
                        std::to_string(rect.size.height));
        // With failCreate set, the call is still recorded, but no handle is numbered and no
        // creation message is routed.
        if (failCreate) return nullptr;
        // Handles count up from 1 for the life of this object, so the first window is W1 and a
        // second one is W2.
        const WindowHandle window = handle(++m_created);
        // The creation parameter travels as the LParam, which creationParameter casts back,
        // mirroring how the creation message carries it.
        WindowCore::RouteMessage(*this, window, window_message::kNcCreate, 0,
                                 reinterpret_cast<LParam>(creationParameter));
        return window;
    }
    void destroyWindow(WindowHandle window) override {
        calls.push_back("destroyWindow " + name(window));
        // The destroy message is routed before the user data is erased, so its handler can still
        // find its WindowCore.
        WindowCore::RouteMessage(*this, window, window_message::kDestroy, 0, 0);
        m_userData.erase(window);
    }
    LResult defaultProcessing(WindowHandle window, unsigned message, WParam wParam, LParam lParam) override {
        calls.push_back("default " + name(window) + " " + std::to_string(message) + " " + std::to_string(wParam) + " " +
                        std::to_string(lParam));
        // The fixed result 77 lets a test see that a message reached default processing.
        return 77;
    }
    void postQuit(int exitCode) override { calls.push_back("postQuit " + std::to_string(exitCode)); }
    WindowCore *creationParameter(LParam lParam) override { return reinterpret_cast<WindowCore *>(lParam); }
    void setUserData(WindowHandle window, WindowCore *object) override { m_userData[window] = object; }
    WindowCore *userData(WindowHandle window) override {
        const auto found = m_userData.find(window);
        return found == m_userData.end() ? nullptr : found->second;
    }
    void enableNonClientDpiScaling(WindowHandle window) override {
        calls.push_back("enableNonClientDpiScaling " + name(window));
    }
    void setWindowRect(WindowHandle window, const HostRect &rect) override {
        calls.push_back("setWindowRect " + name(window) + " " + text(rect));
    }
    HostRect clientRect(WindowHandle) override { return client; }
    void setParent(WindowHandle child, WindowHandle parent) override {
        calls.push_back("setParent " + name(child) + " " + name(parent));
    }
    void moveWindow(WindowHandle window, const HostRect &rect, bool repaint) override {
        calls.push_back("moveWindow " + name(window) + " " + text(rect) + (repaint ? " repaint" : ""));
    }
    void setFocus(WindowHandle window) override { calls.push_back("setFocus " + name(window)); }
    bool showNormal(WindowHandle window) override {
        calls.push_back("showNormal " + name(window));
        // Always reports false, whatever the window.
        return false;
    }
    std::optional<std::uint32_t> readAppsUseLightTheme() override { return appsUseLightTheme; }
    void setImmersiveDarkMode(WindowHandle window, bool dark) override {
        calls.push_back("setImmersiveDarkMode " + name(window) + (dark ? " dark" : " light"));
    }

    // Sends a message to the window as the system would.
    LResult send(WindowHandle window, unsigned message, WParam wParam = 0, LParam lParam = 0) {
        return WindowCore::RouteMessage(*this, window, message, wParam, lParam);
    }

    static WindowHandle handle(int number) {
        // Turns a small number into a handle value with no real window behind it. handle(0) is
        // null and prints as "none".
        return reinterpret_cast<WindowHandle>(static_cast<std::uintptr_t>(number));
    }
    static std::string name(WindowHandle window) {
        return window ? "W" + std::to_string(reinterpret_cast<std::uintptr_t>(window)) : "none";
    }
    static std::string text(const HostRect &rect) {
        return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
               std::to_string(rect.bottom);
    }

private:
    int m_created = 0;
    std::map<WindowHandle, WindowCore *> m_userData;
};
