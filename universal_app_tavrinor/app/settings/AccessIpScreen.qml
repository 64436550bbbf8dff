import QtQuick
import Tavrinor

// Stands for AccessIpScreen until its screen arrives.
RoutePage {
    objectName: "accessIpScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "AccessIpScreen"
    }
}
