import QtQuick
import Tavrinor

// Stands for CheckSpeedScreen until its screen arrives.
RoutePage {
    objectName: "checkSpeedScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "CheckSpeedScreen"
    }
}
