#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

class DesktopNotifications;

// The application's access to desktop notifications: it registers the
// application with the notification library and answers the two permission
// questions. The application itself never shows a notification.
class NotificationService {
public:
    static inline const QString appName = QStringLiteral("Tavrinor");
    static inline const QString appUserModelId = QStringLiteral("Tavrinor.Tavrinor.Desktop");
    // The toast activator's class id: fixed, the same in every build.
    static inline const QString activationId = QStringLiteral("{2BA00B74-C8D8-4D1C-A142-2E1E890C28E7}");

    explicit NotificationService(DesktopNotifications &library);

    // Registers the application with the library (done once per process; a
    // later call finds it registered). An error of the library reaches the caller.
    QCoro::Task<void> init();
    // No answer on the desktop: the system does not say.
    QCoro::Task<std::optional<bool>> areNotificationsEnabled();
    // Always false: nothing is asked of the user or the system.
    QCoro::Task<bool> requestNotificationPermission();

private:
    DesktopNotifications &m_library;
};
