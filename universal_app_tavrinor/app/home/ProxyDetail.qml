import QtQuick
import Tavrinor

// The summary of a bought proxy: its flag, then its country's English name
// with the time-left badge, and its type, address and (when given) today's
// traffic. `proxy` holds the proxy list's row roles (ip, countryId, ipType,
// ipVersion, dateEnd). Nothing at all until the directory knows the
// country; it fills in when the countries arrive. The time left is worked
// out when the row is built and does not count down.
Item {
    id: root
    objectName: "proxyDetail"

    property var proxy: ({})
    property bool showRemainingTime: true
    // Downloaded bytes to show, or undefined for none.
    property var downloadedBytes: undefined
    property var countries: DirectoryStore.countriesList
    // Counts the list model's changes, so the country is looked up again.
    property int listRevision: 0

    readonly property var country: listRevision >= 0 ? WidgetStyles.findCountry(countries, proxy.countryId || "") : null
    readonly property var badge: ProxyRows.language.length >= 0 && showRemainingTime
                                 ? ProxyRows.remoteBadge(proxy.dateEnd || "") : null

    Connections {
        target: root.countries && typeof root.countries === "object" && !Array.isArray(root.countries)
                ? root.countries : null
        ignoreUnknownSignals: true
        function onItemsChanged() { root.listRevision += 1 }
        function onCountChanged() { root.listRevision += 1 }
    }

    implicitWidth: country ? row.implicitWidth : 0
    implicitHeight: country ? row.implicitHeight : 0

    Row {
        id: row
        visible: root.country !== null
        width: root.width
        spacing: 16

        CountryFlagWidget {
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 24
            code: root.country ? root.country.code : ""
        }

        Column {
            width: Math.max(0, row.width - 48)
            spacing: 2

            Row {
                spacing: 8
                AppText {
                    objectName: "proxyCountryName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.country ? root.country.nameEn : ""
                    textStyle: AppTheme.textScheme.compact15SemiBold
                }
                ProxyPill {
                    objectName: "proxyTimeBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.badge !== null && root.badge.shown
                    text: root.badge ? root.badge.text : ""
                    textColor: root.badge ? root.badge.textColor : "transparent"
                    color: root.badge ? root.badge.background : "transparent"
                }
            }

            Row {
                spacing: 10
                ProxyPill {
                    objectName: "proxyTypeBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    text: ProxyRows.typeLabel(root.proxy.ipType || "", root.proxy.ipVersion || "")
                }
                AppText {
                    objectName: "proxyIp"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.proxy.ip || ""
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
