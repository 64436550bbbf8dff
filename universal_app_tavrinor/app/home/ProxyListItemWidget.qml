import QtQuick
import Tavrinor

// A bought proxy's row: its summary with the time left (and today's traffic
// when `showTraffic`) in the row frame. `proxy` holds the proxy list's row
// roles. The menu icon is shown exactly when a menu action is given.
ProxyListCardWidget {
    id: root
    objectName: "proxyListItem"

    property var proxy: ({})
    property bool showTraffic: true

    showMenu: typeof menuAction === "function"

    ProxyDetail {
        objectName: "proxyListItemDetail"
        width: parent.width
        proxy: root.proxy
        showRemainingTime: true
        downloadedBytes: root.showTraffic && ProxyRows.trafficRevision >= 0
                         ? ProxyRows.todaysTraffic(root.proxy.proxyId || 0) : undefined
    }
}
