/*
 * The Windows registration of desktop notifications. The settings' UTF-8 strings are converted to
 * UTF-16; the process's AppUserModelID is set first, and then the display name and the toast
 * activator's class id are written under the current user's AppUserModelId key for that id. Any
 * failed step throws std::runtime_error, which leaves the shared instance unregistered.
 */
#include "universal_app_tavrinor/app/logic/notifications/desktop_notifications.h"

#include <windows.h>
#include <shobjidl.h>

#include <stdexcept>
#include <string>

namespace {

std::wstring toWide(const std::string &utf8) {
    // An empty string returns at once; measuring it would return 0, which the check below would
    // take for invalid UTF-8.
    if (utf8.empty()) return {};
    // The first call only measures the UTF-16 length; the second fills a buffer of exactly that
    // size.
    const int length =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // With MB_ERR_INVALID_CHARS an invalid byte sequence makes the call fail and return 0.
    if (length <= 0) throw std::runtime_error("Notification settings are not valid UTF-8");
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          length);
    return wide;
}

void setString(HKEY key, const wchar_t *name, const std::wstring &value) {
    // The byte count includes the terminating null, e.g. "Ab" is (2 + 1) * 2 = 6 bytes.
    const LSTATUS status = ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) throw std::runtime_error("Notification registration could not be written");
}

// An unpackaged desktop program is known to the notification system by its
// AppUserModelID: the process carries it, and the registry gives its display
// name and the class id of its toast activator.
class WindowsDesktopNotifications : public DesktopNotifications {
protected:
    void registerApplication(const DesktopNotificationSettings &settings) override {
        const std::wstring aumid = toWide(settings.appUserModelId);
        // The process identifier is set before the registry is touched, so a failure here writes
        // nothing.
        if (FAILED(::SetCurrentProcessExplicitAppUserModelID(aumid.c_str())))
            throw std::runtime_error("The application user model id could not be set");
        const std::wstring path = L"Software\\Classes\\AppUserModelId\\" + aumid;
        HKEY key = nullptr;
        // Creates the key, or opens it if it already exists, with write access to its values only.
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            throw std::runtime_error("Notification registration could not be opened");
        // On a failed write the key is closed and the exception is rethrown, so the handle is
        // released on both paths.
        try {
            setString(key, L"DisplayName", toWide(settings.appName));
            setString(key, L"CustomActivator", toWide(settings.activationId));
        } catch (...) {
            ::RegCloseKey(key);
            throw;
        }
        ::RegCloseKey(key);
    }
};

}  // namespace

std::unique_ptr<DesktopNotifications> createPlatformDesktopNotifications() {
    return std::make_unique<WindowsDesktopNotifications>();
}
