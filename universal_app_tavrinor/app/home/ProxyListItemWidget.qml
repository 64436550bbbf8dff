import QtQuick
import Tavrinor

// A bought proxy's row: its summary with the time left (and today's traffic
// when `showTraffic`) in the row frame. A delegate over the bought list's
// ProxyRowsModel: it shows the row's roles as they change. The menu icon is
// shown exactly when a menu action is given.
ProxyListCardWidget {
    id: root
    objectName: "proxyListItem"

    required property string ip
    required property string countryId
    required property string countryName
    required property string typeLabel
    required property timeBadge badge
    required property real todaysTraffic
    property bool showTraffic: true

    showMenu: typeof menuAction === "function"

    ProxyDetail {
        objectName: "proxyListItemDetail"
        width: parent.width
        ip: root.ip
        countryId: root.countryId
        countryName: root.countryName
        typeLabel: root.typeLabel
        badge: root.badge
        showRemainingTime: true
        downloadedBytes: root.showTraffic ? root.todaysTraffic : undefined
    }
}
