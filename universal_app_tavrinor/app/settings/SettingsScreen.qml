import QtQuick
import Tavrinor

// Stands for SettingsScreen until its screen arrives.
RoutePage {
    objectName: "settingsScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "SettingsScreen"
    }
}
