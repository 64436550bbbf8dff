import QtQuick
import Tavrinor

// Stands for HomeScreen until its screen arrives.
RoutePage {
    objectName: "homeScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "HomeScreen"
    }
}
