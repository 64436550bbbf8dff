/*
 * Implements the engine view controller the Windows build runs. It checks for the project's
 * library, creates a child view that paints a fixed label, and logs each host call as a JSON
 * event. Environment variables steer it: TAVRINOR_STUB_ENGINE_REPORT names the report file,
 * TAVRINOR_STUB_ENGINE_FAIL withholds the engine or the view, and TAVRINOR_STUB_ENGINE_CLOSE
 * closes the window after the first frame. forceRedraw posts a private message to the view. On the
 * first such message the controller reports the top-level window, runs the pending callback and
 * reports visibility again.
 */
#include "host/win32/stub_engine.h"

#include "host/win32/windows_api.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/win32/wide_text.h"

namespace {

constexpr wchar_t kViewClassName[] = L"TAVRINOR_STUB_ENGINE_VIEW";
// In the WM_APP range, so it cannot clash with system messages.
constexpr UINT kDrawFrameMessage = WM_APP + 1;

// The first call returns the size including the terminating null; the second returns the copied
// length without it, which the resize trims. An unset variable gives "".
std::string environment(const wchar_t *name) {
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0) return {};
    std::wstring value(length, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), length));
    return WideToUtf8(value.c_str());
}

std::string jsonString(const std::string &utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonBool(bool value) { return value ? "true" : "false"; }

std::string jsonRect(const RECT &rect) {
    return "[" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom) + "]";
}

// The report: one JSON object per call, rewritten in full after each call so
// the file is complete whenever the process ends.
class StubReport {
public:
    StubReport() : m_path(environment(L"TAVRINOR_STUB_ENGINE_REPORT")) {}

    // Events are stored even with no path set. The file is truncated and rewritten in full on each
    // call, so it always holds a complete JSON document. An unconvertible path opens "" and writes
    // nothing.
    void add(const std::string &call, const std::string &fields = {}) {
        m_events.push_back("{\"call\":" + jsonString(call) + (fields.empty() ? "" : "," + fields) + "}");
        if (m_path.empty()) return;
        FILE *file = _wfopen(Utf8ToWide(m_path).value_or(L"").c_str(), L"wb");
        if (!file) return;
        std::string text = "{\"events\":[\n";
        // A comma follows every event but the last, which keeps the array valid JSON.
        for (std::size_t i = 0; i < m_events.size(); ++i)
            text += m_events[i] + (i + 1 < m_events.size() ? ",\n" : "\n");
        text += "]}\n";
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

private:
    std::string m_path;
    std::vector<std::string> m_events;
};

// Created on first use and shared by every registrar and controller in the process.
StubReport &report() {
    static StubReport instance;
    return instance;
}

class StubRegistrar : public TavrinorPluginRegistrar {
public:
    explicit StubRegistrar(std::string name) : m_name(std::move(name)) {}
    // Only records which plugin offered an opener and whether it was non-null; the opener is not
    // stored.
    void provideUrlOpener(TavrinorUrlOpenerFn opener) override {
        report().add("urlOpener", "\"plugin\":" + jsonString(m_name) + ",\"provided\":" + jsonBool(opener != nullptr));
    }

private:
    std::string m_name;
};

class StubEngine : public PluginRegistrarLookup {
public:
    // The new registrar is owned by this engine, so the returned pointer lives as long as the
    // controller.
    TavrinorPluginRegistrarRef registrarForPlugin(const char *registrarName) override {
        report().add("registrar", "\"name\":" + jsonString(registrarName));
        m_registrars.push_back(std::make_unique<StubRegistrar>(registrarName));
        return m_registrars.back().get();
    }

private:
    std::vector<std::unique_ptr<StubRegistrar>> m_registrars;
};

LRESULT CALLBACK ViewProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam);

class StubViewController : public EngineViewController {
public:
    // The engine needs the library file and FAIL other than "engine"; the view also needs FAIL
    // other than "view". Example: FAIL=view with the library present gives engine true, view
    // false, so engine() answers while viewWindow() is null.
    StubViewController(int width, int height, const EngineProject &project) {
        const std::string failure = environment(L"TAVRINOR_STUB_ENGINE_FAIL");
        const bool libraryFound =
            GetFileAttributesW(Utf8ToWide(project.appLibraryPath).value_or(L"").c_str()) != INVALID_FILE_ATTRIBUTES;
        std::string arguments = "[";
        for (std::size_t i = 0; i < project.entryArguments.size(); ++i)
            arguments += (i ? "," : "") + jsonString(project.entryArguments[i]);
        arguments += "]";
        m_hasEngine = libraryFound && failure != "engine";
        const bool withView = m_hasEngine && failure != "view";
        report().add("create", "\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) +
                                   ",\"appLibrary\":" + jsonString(project.appLibraryPath) +
                                   ",\"appLibraryFound\":" + jsonBool(libraryFound) +
                                   ",\"entryPoint\":" + jsonString(project.entryPoint) + ",\"arguments\":" + arguments +
                                   ",\"engine\":" + jsonBool(m_hasEngine) + ",\"view\":" + jsonBool(withView));
        m_closeAfterFirstFrame = environment(L"TAVRINOR_STUB_ENGINE_CLOSE") == "after-first-frame";
        if (withView) createView(width, height);
    }

    ~StubViewController() override {
        report().add("destroy");
        if (m_view) {
            // Cleared first, so messages during destruction go to DefWindowProcW and never reach
            // this controller.
            SetWindowLongPtrW(m_view, GWLP_USERDATA, 0);
            DestroyWindow(m_view);
        }
    }

    // Null tells the host there is no engine to register plugins with.
    PluginRegistrarLookup *engine() override { return m_hasEngine ? &m_engine : nullptr; }
    WindowHandle viewWindow() override { return m_view; }
    std::optional<LResult> handleTopLevelWindowMessage(WindowHandle, unsigned, WParam, LParam) override {
        return std::nullopt;
    }
    void reloadSystemFonts() override { report().add("reloadSystemFonts"); }
    void setNextFrameCallback(std::function<void()> callback) override {
        report().add("setNextFrameCallback");
        m_nextFrame = std::move(callback);
    }
    // Logs visibility at request time, then posts instead of drawing, so the frame comes later
    // from the message loop.
    void forceRedraw() override {
        report().add("forceRedraw", "\"topLevelVisible\":" + jsonBool(IsWindowVisible(GetAncestor(m_view, GA_ROOT))));
        PostMessageW(m_view, kDrawFrameMessage, 0, 0);
    }

    LRESULT handleViewMessage(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_PAINT: {
                PAINTSTRUCT paint;
                const HDC context = BeginPaint(view, &paint);
                RECT client{};
                GetClientRect(view, &client);
                const HBRUSH background = CreateSolidBrush(RGB(0x1f, 0x4e, 0x79));
                FillRect(context, &client, background);
                DeleteObject(background);
                SetBkMode(context, TRANSPARENT);
                SetTextColor(context, RGB(0xff, 0xff, 0xff));
                DrawTextW(context, L"Tavrinor (engine stub)", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                EndPaint(view, &paint);
                return 0;
            }
            case kDrawFrameMessage:
                drawFrame(view);
                return 0;
            default:
                return DefWindowProcW(view, message, wParam, lParam);
        }
    }

private:
    void createView(int width, int height) {
        // A failed registration leaves the flag false, so the next view tries again.
        static bool classRegistered = false;
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        if (!classRegistered) {
            WNDCLASSW viewClass{};
            viewClass.lpfnWndProc = &ViewProcedure;
            viewClass.hInstance = instance;
            viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            viewClass.lpszClassName = kViewClassName;
            classRegistered = RegisterClassW(&viewClass) != 0;
        }
        // A child of the message-only window until the host embeds it.
        m_view = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                                 nullptr, instance, nullptr);
        // Lets ViewProcedure route to this controller; messages sent during creation, before this
        // line, get default handling.
        if (m_view) SetWindowLongPtrW(m_view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    // Every call redraws at once; only the first reports the top-level window and runs the
    // callback.
    void drawFrame(HWND view) {
        RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        if (m_firstFrameDrawn) return;
        m_firstFrameDrawn = true;
        // GA_ROOT gives the view's top-level ancestor; viewParentIsTopLevel records whether the
        // view sits directly inside it.
        const HWND topLevel = GetAncestor(view, GA_ROOT);
        RECT windowRect{}, clientRect{};
        GetWindowRect(topLevel, &windowRect);
        GetClientRect(topLevel, &clientRect);
        // Longer titles and class names are cut at 256 characters; the zeroed buffer makes a
        // failed read give "".
        wchar_t title[256] = {};
        GetWindowTextW(topLevel, title, 256);
        wchar_t className[256] = {};
        GetClassNameW(topLevel, className, 256);
        report().add("firstFrame",
                     "\"topLevelVisible\":" + jsonBool(IsWindowVisible(topLevel)) + ",\"title\":" +
                         jsonString(WideToUtf8(title)) + ",\"className\":" + jsonString(WideToUtf8(className)) +
                         ",\"style\":" + std::to_string(GetWindowLongW(topLevel, GWL_STYLE)) +
                         ",\"windowRect\":" + jsonRect(windowRect) + ",\"clientRect\":" + jsonRect(clientRect) +
                         ",\"viewParentIsTopLevel\":" + jsonBool(GetParent(view) == topLevel) +
                         ",\"dpi\":" + std::to_string(GetDpiForWindow(topLevel)));
        // std::exchange empties the member before the call, so this callback runs once. "shown"
        // then logs visibility after it, for comparison with "firstFrame".
        if (auto callback = std::exchange(m_nextFrame, nullptr)) callback();
        report().add("shown", "\"topLevelVisible\":" + jsonBool(IsWindowVisible(topLevel)));
        // Posted, so the close runs after this frame's work has finished.
        if (m_closeAfterFirstFrame) PostMessageW(topLevel, WM_CLOSE, 0, 0);
    }

    bool m_hasEngine = false;
    bool m_closeAfterFirstFrame = false;
    bool m_firstFrameDrawn = false;
    HWND m_view = nullptr;
    StubEngine m_engine;
    std::function<void()> m_nextFrame;
};

// Messages before the user data is set, or after it is cleared, get default processing.
LRESULT CALLBACK ViewProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto *controller = reinterpret_cast<StubViewController *>(GetWindowLongPtrW(view, GWLP_USERDATA)))
        return controller->handleViewMessage(view, message, wParam, lParam);
    return DefWindowProcW(view, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<EngineViewController> StubEngineViewControllerFactory::create(int width, int height,
                                                                              const EngineProject &project) {
    return std::make_unique<StubViewController>(width, height, project);
}

void EngineResyncOutputStreams() {}
