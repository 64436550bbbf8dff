import QtQuick
import Tavrinor

// Stands for MyProxyScreen until its screen arrives.
RoutePage {
    objectName: "myProxyScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "MyProxyScreen"
    }
}
