import QtQuick
import Tavrinor

// The summary of an own proxy: the flag of `countryCode` (or a server mark
// when it is empty), its name, and its protocol, host and (when given) the
// bytes downloaded through it. `proxy` holds the own-proxy list's row roles
// (name, host, protocol). Long names and hosts end in an ellipsis.
Item {
    id: root
    objectName: "localProxyDetail"

    property var proxy: ({})
    property string countryCode
    // Downloaded bytes to show, or undefined for none.
    property var downloadedBytes: undefined

    implicitWidth: 300
    implicitHeight: Math.max(24, column.implicitHeight)

    CountryFlagWidget {
        id: flag
        objectName: "localProxyFlag"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.countryCode.length > 0
        width: 32
        height: 24
        code: root.countryCode
    }

    Rectangle {
        objectName: "localProxyServerMark"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.countryCode.length === 0
        width: 32
        height: 24
        radius: 2
        color: AppTheme.raised

        ImageIcon {
            anchors.centerIn: parent
            path: "assets/icons/server.svg"
            size: 14
            color: AppTheme.secondaryText
        }
    }

    Column {
        id: column
        x: 32 + 14
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - x)
        spacing: 2

        AppText {
            objectName: "localProxyName"
            width: parent.width
            text: root.proxy.name || ""
            textStyle: AppTheme.textScheme.compact15SemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Row {
            width: parent.width
            spacing: 6
            ProxyPill {
                id: protocolBadge
                objectName: "localProxyProtocol"
                anchors.verticalCenter: parent.verticalCenter
                text: ProxyRows.protocolLabel(root.proxy.protocol || "")
            }
            AppText {
                objectName: "localProxyHost"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - protocolBadge.width - 6
                                - (traffic.visible ? traffic.width + 16 : 0))
                text: root.proxy.host || ""
                textStyle: AppTheme.textScheme.compact13Regular
                color: AppTheme.secondaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            // With the row's spacing on both sides: 16 before the traffic.
            Item { visible: traffic.visible; width: 4; height: 1 }
            ProxyTraffic {
                id: traffic
                anchors.verticalCenter: parent.verticalCenter
                visible: root.downloadedBytes !== undefined
                bytes: root.downloadedBytes !== undefined ? root.downloadedBytes : 0
            }
        }
    }
}
