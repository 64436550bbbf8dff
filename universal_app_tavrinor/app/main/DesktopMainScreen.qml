import QtQuick
import Tavrinor

// The main window's frame around the main flow's navigator. Stands in until
// the main window arrives: the secondary panel on the left, the page area on
// the right.
Item {
    id: frame
    objectName: "desktopMainScreen"

    required property string navigatorKey
    property var routeScope: null

    Rectangle {
        anchors.fill: parent
        color: "#0f1218"
    }

    PanelHost {
        id: panel
        width: 360
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        routeScope: frame.routeScope
    }

    Rectangle {
        id: divider
        width: 1
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: panel.right
        color: "#1e2127"
    }

    RouteNavigator {
        objectName: "mainNavigator"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: divider.right
        anchors.right: parent.right
        source: AppRouter
        navigatorKey: frame.navigatorKey
    }
}
