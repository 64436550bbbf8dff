import QtQuick
import Tavrinor

// Stands for PersonalDesktopScreen until its screen arrives: the profile panel.
RoutePage {
    objectName: "personalDesktopScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "PersonalDesktopScreen"
    }
}
