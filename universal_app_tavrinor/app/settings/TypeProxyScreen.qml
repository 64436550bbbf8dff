import QtQuick
import Tavrinor

// Stands for TypeProxyScreen until its screen arrives.
RoutePage {
    objectName: "typeProxyScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "TypeProxyScreen"
    }
}
