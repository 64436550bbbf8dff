import QtQuick
import Tavrinor

// Stands for CheckProxyScreen until its screen arrives.
RoutePage {
    objectName: "checkProxyScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "CheckProxyScreen"
    }
}
