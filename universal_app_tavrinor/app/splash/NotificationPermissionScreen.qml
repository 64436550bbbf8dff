import QtQuick
import Tavrinor

// Stands for NotificationPermissionScreen until its screen arrives.
RoutePage {
    objectName: "notificationPermissionScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "NotificationPermissionScreen"
    }
}
