import QtQuick
import Tavrinor

// Frames the sign-in views' navigator. Stands in until the sign-in screens arrive.
Item {
    id: frame
    objectName: "authFlow"

    required property string navigatorKey
    property var routeScope: null

    RouteNavigator {
        anchors.fill: parent
        source: AppRouter
        navigatorKey: frame.navigatorKey
    }
}
