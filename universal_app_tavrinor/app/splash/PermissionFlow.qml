import QtQuick
import Tavrinor

// Frames the first-run pages' navigator. Stands in until the first-run screens arrive.
Item {
    id: frame
    objectName: "permissionFlow"

    required property string navigatorKey
    property var routeScope: null

    RouteNavigator {
        anchors.fill: parent
        source: AppRouter
        navigatorKey: frame.navigatorKey
    }
}
