import QtQuick
import Tavrinor

// Stands for ResultCheckProxyScreen until its screen arrives.
RoutePage {
    objectName: "resultCheckProxyScreen"

    // From the navigation's extra map: true when the check page opened the
    // results, false from the proxy details and without a map.
    property bool withState: false

    ScreenPlaceholder {
        anchors.fill: parent
        title: "ResultCheckProxyScreen"
    }
}
