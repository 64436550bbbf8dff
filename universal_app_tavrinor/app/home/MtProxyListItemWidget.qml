import QtQuick
import Tavrinor

// An MTProto proxy's row: flag, country (the code in upper case while the
// directory does not know it) with the days left, the "MTProto" badge with
// address and port, then copy and open icons for its link. A delegate over
// the MTProto list's ProxyRowsModel: it shows the row's roles as they change
// (the country's name once the directory has it). The link itself stays in
// C++ (it carries the secret).
ProxyListCardWidget {
    id: root
    objectName: "mtProxyListItem"

    required property double proxyId
    required property string ip
    required property int port
    required property string countryId
    required property string countryLabel
    required property timeBadge badge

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
            code: root.countryId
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
                    text: root.countryLabel
                    textStyle: AppTheme.textScheme.compact15SemiBold
                    elide: Text.ElideRight
                }
                ProxyPill {
                    id: timeBadge
                    objectName: "mtProxyTimeBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.badge.shown
                    text: root.badge.text
                    textColor: root.badge.textColor
                    color: root.badge.background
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
                    text: root.ip + ":" + root.port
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
            tapAction: () => ProxyRows.copyMtProxyUrl(root.proxyId)
            ImageIcon { path: "assets/icons/copy.svg"; size: 18; color: AppTheme.secondaryText }
        }
        Item { width: 14; height: 1 }
        CustomInkWell {
            objectName: "mtProxyOpen"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            tapAction: () => ProxyRows.openMtProxyUrl(root.proxyId)
            ImageIcon { path: "assets/icons/chat.svg"; size: 18; color: AppTheme.secondaryText }
        }
    }
}
