import QtQuick
import Tavrinor

// The first-run pages (terms, notifications): their navigator as the page
// body, with nothing around it.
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
