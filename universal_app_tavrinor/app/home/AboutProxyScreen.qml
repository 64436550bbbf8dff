import QtQuick
import Tavrinor

// Stands for AboutProxyScreen until its screen arrives: proxy details (a back callback and whether it is shown in the panel).
RoutePage {
    objectName: "aboutProxyScreen"
    required property var backCallback
    required property bool inPanel

    ScreenPlaceholder {
        anchors.fill: parent
        title: "AboutProxyScreen"
    }
}
