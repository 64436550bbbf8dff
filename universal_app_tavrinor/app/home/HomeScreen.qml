import QtQuick
import Tavrinor

// The page of the Servers tab: the exit address, the connect button, the
// developer tools (only while their switch is on) and the current proxy,
// in a column 376 px wide centred at the top, scrolling when the window is
// too low. It keeps no state: everything is the proxy store's, read
// through the page's CurrentProxyCard.
RoutePage {
    id: page
    objectName: "homeScreen"

    readonly property ProxyStore store: routeScope ? routeScope.get("ProxyStore") : null
    readonly property MainStore mainStore: routeScope ? routeScope.get("MainStore") : null
    // The store's values and actions as the page shows them; none: the page's
    // own card over the route scope's stores (a test hands in a fake).
    property CurrentProxyCard currentProxyCard: null
    readonly property CurrentProxyCard view: currentProxyCard ? currentProxyCard : ownCard

    CurrentProxyCard {
        id: ownCard
        proxyStore: page.store
        mainStore: page.mainStore
    }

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
                readonly property bool loading: page.view.isInitProxy
                readonly property string ip: page.view.displayedIp
                readonly property string countryCode: page.view.displayedCountryCode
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
                connectState: page.view.stateProxy
                tapAction: () => page.view.tapMainButton()
            }

            DebugView {
                width: parent.width
                vpnCore: page.store ? page.store.vpnCore : null
            }

            Item { width: 1; height: 20 }

            CurrentProxyWidget {
                width: parent.width
                card: page.view
                phone: false
            }
        }
    }
}
