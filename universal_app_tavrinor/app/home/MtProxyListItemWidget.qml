import QtQuick
import Tavrinor

// An MTProto proxy's row: flag, country (the code in upper case while the
// directory does not know it) with the days left, the "MTProto" badge with
// address and port, then copy and open icons for its link. `proxy` holds the
// MTProto list's row roles (proxyId, ip, port, countryId, endDate); the link
// itself stays in C++ (it carries the secret). Its values are taken when the
// row is built.
ProxyListCardWidget {
    id: root
    objectName: "mtProxyListItem"

    property var proxy: ({})

    readonly property var country: WidgetStyles.findCountry(DirectoryStore.countriesList, proxy.countryId || "")
    readonly property var badge: ProxyRows.language.length >= 0 ? ProxyRows.mtProxyBadge(proxy.endDate || "") : null

    selected: false
    showSelection: false
    tapAction: null
    menuAction: null

    Row {
        id: row
        width: parent.width
        spacing: 0

        CountryFlagWidget {
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 24
            code: root.proxy.countryId || ""
        }
        Item { width: 16; height: 1 }
        Column {
            width: Math.max(0, row.width - 32 - 16 - 12 - 18 - 14 - 18)
            spacing: 2

            Row {
                width: parent.width
                spacing: 8
                AppText {
                    objectName: "mtProxyCountryName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - (timeBadge.visible ? timeBadge.width + 8 : 0))
                    text: ProxyRows.mtProxyCountryName(root.proxy.countryId || "", root.country ? root.country.nameEn : "")
                    textStyle: AppTheme.textScheme.compact15SemiBold
                    elide: Text.ElideRight
                }
                ProxyPill {
                    id: timeBadge
                    objectName: "mtProxyTimeBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.badge !== null && root.badge.shown
                    text: root.badge ? root.badge.text : ""
                    textColor: root.badge ? root.badge.textColor : "transparent"
                    color: root.badge ? root.badge.background : "transparent"
                }
            }
            Row {
                width: parent.width
                spacing: 10
                ProxyPill {
                    id: typeBadge
                    anchors.verticalCenter: parent.verticalCenter
                    text: "MTProto"
                }
                AppText {
                    objectName: "mtProxyAddress"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, parent.width - typeBadge.width - 10)
                    text: (root.proxy.ip || "") + ":" + (root.proxy.port !== undefined ? root.proxy.port : "")
                    textStyle: AppTheme.textScheme.compact13Regular
                    color: AppTheme.secondaryText
                    elide: Text.ElideRight
                }
            }
        }
        Item { width: 12; height: 1 }
        CustomInkWell {
            objectName: "mtProxyCopy"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            tapAction: () => ProxyRows.copyMtProxyUrl(root.proxy.proxyId || 0)
            ImageIcon { path: "assets/icons/copy.svg"; size: 18; color: AppTheme.secondaryText }
        }
        Item { width: 14; height: 1 }
        CustomInkWell {
            objectName: "mtProxyOpen"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            tapAction: () => ProxyRows.openMtProxyUrl(root.proxy.proxyId || 0)
            ImageIcon { path: "assets/icons/chat.svg"; size: 18; color: AppTheme.secondaryText }
        }
    }
}
