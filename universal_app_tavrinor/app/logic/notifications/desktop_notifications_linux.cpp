#include "universal_app_tavrinor/app/logic/notifications/desktop_notifications.h"

namespace {
// Linux desktops need no registration before a notification; the application
// shows none.
class NoRegistrationNotifications : public DesktopNotifications {
protected:
    void registerApplication(const DesktopNotificationSettings &) override {}
};
}  // namespace

std::unique_ptr<DesktopNotifications> createPlatformDesktopNotifications() {
    return std::make_unique<NoRegistrationNotifications>();
}
