/*
 * Keeps one platform notification object per process and registers the application with it at most
 * once.
 */
#include "universal_app_tavrinor/app/logic/notifications/desktop_notifications.h"

DesktopNotifications &DesktopNotifications::instance() {
    // Created on the first call and shared by every later one.
    static const std::unique_ptr<DesktopNotifications> shared = createPlatformDesktopNotifications();
    return *shared;
}

bool DesktopNotifications::initialize(const DesktopNotificationSettings &settings) {
    if (m_initialized) return true;
    registerApplication(settings);
    // Reached only when registration did not throw, so a failed attempt leaves the flag false and
    // the next call tries again.
    m_initialized = true;
    return true;
}
