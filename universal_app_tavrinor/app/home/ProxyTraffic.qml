import QtQuick
import Tavrinor

// The green download arrow and a byte count ("1.5KB") of the proxy rows.
Row {
    id: root
    objectName: "proxyTraffic"

    property real bytes: 0

    spacing: 6

    ImageIcon {
        anchors.verticalCenter: parent.verticalCenter
        path: "assets/icons/download.svg"
        size: 9
        color: AppTheme.success
    }
    AppText {
        objectName: "proxyTrafficText"
        anchors.verticalCenter: parent.verticalCenter
        text: ProxyRows.traffic(root.bytes)
        textStyle: AppTheme.textScheme.compact12Regular
        color: AppTheme.secondaryText
    }
}
