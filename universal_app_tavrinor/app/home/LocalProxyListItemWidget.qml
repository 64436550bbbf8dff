import QtQuick
import Tavrinor

// An own proxy's row: its summary with the bytes downloaded through it, in
// the row frame with the selection mark and the menu icon. `proxy` holds the
// own-proxy list's row roles (name, host, protocol, countryCode).
ProxyListCardWidget {
    id: root
    objectName: "localProxyListItem"

    property var proxy: ({})
    property real downloadedBytes: 0

    showSelection: true
    showMenu: true

    LocalProxyDetail {
        objectName: "localProxyListItemDetail"
        width: parent.width
        proxy: root.proxy
        countryCode: root.proxy.countryCode || ""
        downloadedBytes: root.downloadedBytes
    }
}
