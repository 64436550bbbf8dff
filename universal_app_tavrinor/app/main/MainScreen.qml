import QtQuick
import Tavrinor

// The tab shell's frame: on the desktop it shows the tab's page as it is.
Item {
    id: frame
    objectName: "mainScreen"

    required property string navigatorKey
    property var routeScope: null

    RouteNavigator {
        anchors.fill: parent
        source: AppRouter
        navigatorKey: frame.navigatorKey
    }
}
