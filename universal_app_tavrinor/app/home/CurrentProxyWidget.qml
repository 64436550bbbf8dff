import QtQuick
import Tavrinor

// Stands for the current proxy card until it arrives (the card replaces this
// file): what the home screen binds, and a block of the card's height while
// the proxy service loads.
Item {
    id: root
    objectName: "currentProxyWidget"

    property var routeScope: null
    property var proxyStore: routeScope ? routeScope.get("ProxyStore") : null
    property var mainStore: routeScope ? routeScope.get("MainStore") : null
    property bool phone: false
    property Item backdrop: null

    implicitWidth: 376
    implicitHeight: 66
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "#1e2127"
    }
}
