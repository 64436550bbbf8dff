#pragma once

#include <functional>
#include <memory>
#include <string>

// What the application registers with the desktop's notification system.
struct DesktopNotificationSettings {
    std::string appName;
    std::string appUserModelId;
    std::string activationId;  // the toast activator's COM class id, "{...}"
    // Activation of one of the application's notifications (it shows none).
    std::function<void(const std::string &arguments)> onLaunch;
};

// The desktop-notification library: one shared instance per process, which
// registers the application once (later initialize calls succeed at once).
// Plain C++, so the Windows registration (desktop_notifications_win.cpp)
// builds without Qt; elsewhere registration is a no-op.
class DesktopNotifications {
public:
    virtual ~DesktopNotifications() = default;

    static DesktopNotifications &instance();

    // True once registered. A registration that fails throws std::runtime_error
    // and is tried again by the next call.
    bool initialize(const DesktopNotificationSettings &settings);
    bool isInitialized() const { return m_initialized; }

protected:
    virtual void registerApplication(const DesktopNotificationSettings &settings) = 0;

private:
    bool m_initialized = false;
};

// The implementation of this platform (Windows: AppUserModelID and activator
// in the registry; elsewhere: nothing to register).
std::unique_ptr<DesktopNotifications> createPlatformDesktopNotifications();
