import QtQuick
import Tavrinor

// The page of the Servers tab: the exit address, the connect button, the
// developer tools (only while their switch is on) and the current proxy,
// in a column 376 px wide centred at the top, scrolling when the window is
// too low. It keeps no state: everything is the proxy store's.
RoutePage {
    id: page
    objectName: "homeScreen"

    readonly property var proxyStore: routeScope ? routeScope.get("ProxyStore") : null
    // The current proxy card's values and actions; none: the card follows
    // the route scope's stores (a test hands in a fake).
    property CurrentProxyCard currentProxyCard: null

    Flickable {
        id: flickable
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            objectName: "homeColumn"
            width: 376
            anchors.horizontalCenter: parent.horizontalCenter

            Item { width: 1; height: 30 }

            // The exit address: an empty space of the same height while the
            // proxy service loads.
            Item {
                id: ipBlock
                objectName: "showIpWidget"
                width: parent.width
                readonly property bool loading: page.proxyStore ? page.proxyStore.isInitProxy : true
                readonly property string ip: page.proxyStore ? page.proxyStore.displayedIp : ""
                readonly property string countryCode: page.proxyStore ? page.proxyStore.displayedCountryCode : ""
                height: loading ? 65 : ipColumn.implicitHeight

                Column {
                    id: ipColumn
                    visible: !ipBlock.loading
                    width: parent.width
                    spacing: 10

                    AppText {
                        objectName: "yourIpLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Tr.homeYourIp
                        color: AppTheme.secondaryText
                        textStyle: AppTheme.textScheme.body14Regular
                    }
                    AppText {
                        objectName: "displayedIpText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: ipBlock.ip !== "" ? ipBlock.ip : Tr.homeNoIp
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textStyle: AppTheme.textScheme.compact24Bold
                    }
                    CountryNameWithFlagWidget {
                        objectName: "displayedCountry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: ipBlock.countryCode !== ""
                        code: ipBlock.countryCode
                    }
                }
            }

            Item { width: 1; height: 40 }

            ConnectButton {
                anchors.horizontalCenter: parent.horizontalCenter
                state: page.proxyStore ? page.proxyStore.stateProxy : null
                tapAction: () => page.proxyStore.tapMainButton()
            }

            DebugView {
                width: parent.width
                vpnCore: page.proxyStore ? page.proxyStore.vpnCore : null
            }

            Item { width: 1; height: 20 }

            CurrentProxyWidget {
                width: parent.width
                routeScope: page.routeScope
                card: page.currentProxyCard
                phone: false
            }
        }
    }
}
