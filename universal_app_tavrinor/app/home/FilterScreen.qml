import QtQuick
import Tavrinor

// Stands for FilterScreen until its screen arrives.
RoutePage {
    objectName: "filterScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "FilterScreen"
    }
}
