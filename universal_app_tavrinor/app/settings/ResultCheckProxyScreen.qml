import QtQuick
import Tavrinor

// Stands for ResultCheckProxyScreen until its screen arrives.
RoutePage {
    objectName: "resultCheckProxyScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "ResultCheckProxyScreen"
    }
}
