/*
 * Registers the application with the notification library under the class's fixed name, model id
 * and activator id, with an activation handler that ignores its argument; the two permission
 * questions are answered at once, without asking the system or the user.
 */
#include "universal_app_tavrinor/app/logic/notifications/notification_service.h"

#include "universal_app_tavrinor/app/logic/notifications/desktop_notifications.h"

NotificationService::NotificationService(DesktopNotifications &library) : m_library(library) {}

QCoro::Task<void> NotificationService::init() {
    m_library.initialize(
        DesktopNotificationSettings{appName.toStdString(), appUserModelId.toStdString(), activationId.toStdString(),
                                    // A notification's activation has nothing to act on: the application shows none.
                                    [](const std::string &) {}});
    // Makes the body a coroutine; the task ends as soon as initialize has returned.
    co_return;
}

QCoro::Task<std::optional<bool>> NotificationService::areNotificationsEnabled() { co_return std::nullopt; }

QCoro::Task<bool> NotificationService::requestNotificationPermission() { co_return false; }
