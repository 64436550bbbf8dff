import QtQuick
import Tavrinor

// The summary of a bought proxy: its flag, then its country's English name
// with the time-left badge, and its type, address and (when given) today's
// traffic. Nothing at all while the country has no name (the directory does
// not know it yet). The values are a proxy row's (ProxyRowsModel's roles):
// the time left is worked out when the row is read and does not count down.
Item {
    id: root
    objectName: "proxyDetail"

    property string countryId
    property string countryName
    property string typeLabel
    property string ip
    property timeBadge badge
    property bool showRemainingTime: true
    // Downloaded bytes to show, or undefined for none.
    property var downloadedBytes: undefined

    readonly property bool known: countryName.length > 0

    implicitWidth: known ? row.implicitWidth : 0
    implicitHeight: known ? row.implicitHeight : 0

    Row {
        id: row
        visible: root.known
        width: root.width
        spacing: 16

        CountryFlagWidget {
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 24
            code: root.known ? root.countryId : ""
        }

        Column {
            width: Math.max(0, row.width - 48)
            spacing: 2

            Row {
                spacing: 8
                AppText {
                    objectName: "proxyCountryName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.countryName
                    textStyle: AppTheme.textScheme.compact15SemiBold
                }
                ProxyPill {
                    objectName: "proxyTimeBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.showRemainingTime && root.badge.shown
                    text: root.badge.text
                    textColor: root.badge.textColor
                    color: root.badge.background
                }
            }

            Row {
                spacing: 10
                ProxyPill {
                    objectName: "proxyTypeBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.typeLabel
                }
                AppText {
                    objectName: "proxyIp"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.ip
                    textStyle: AppTheme.textScheme.compact13Regular
                    color: AppTheme.secondaryText
                }
                ProxyTraffic {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.downloadedBytes !== undefined
                    bytes: root.downloadedBytes !== undefined ? root.downloadedBytes : 0
                }
            }
        }
    }
}
