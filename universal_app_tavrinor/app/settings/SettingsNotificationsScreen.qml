import QtQuick
import Tavrinor

// Stands for SettingsNotificationsScreen until its screen arrives.
RoutePage {
    objectName: "settingsNotificationsScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "SettingsNotificationsScreen"
    }
}
