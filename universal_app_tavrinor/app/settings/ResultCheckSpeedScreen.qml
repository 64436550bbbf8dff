import QtQuick
import Tavrinor

// Stands for ResultCheckSpeedScreen until its screen arrives.
RoutePage {
    objectName: "resultCheckSpeedScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "ResultCheckSpeedScreen"
    }
}
