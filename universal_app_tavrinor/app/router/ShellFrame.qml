import QtQuick
import Tavrinor

// The frame of a shell that adds nothing around its navigator.
Item {
    id: frame

    required property string navigatorKey
    property var routeScope: null

    RouteNavigator {
        anchors.fill: parent
        source: AppRouter
        navigatorKey: frame.navigatorKey
    }
}
