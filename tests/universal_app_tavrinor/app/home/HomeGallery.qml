import QtQuick
import Tavrinor
import TavrinorTest

// The main window's frame around the home page over a fake proxy store, in a
// 1280 x 800 window: the sidebar, the secondary panel and the home page.
Item {
    id: root
    property var stores: null      // FakeSidebarStores
    property var storeValues: ({})  // the proxy store's values for this picture
    property var cardValues: ({})   // the current proxy card's (FakeCurrentProxyCard.setValues)

    width: 1280
    height: 800

    QtObject {
        id: proxyStore
        property var stateProxy: root.storeValues.stateProxy
        property bool isInitProxy: root.storeValues.isInitProxy === true
        property string displayedIp: root.storeValues.displayedIp || ""
        property string displayedCountryCode: root.storeValues.displayedCountryCode || ""
        property bool isGuest: root.stores ? root.stores.guest : true
        property var vpnCore: null
        function tapMainButton() {}
    }

    FakeCurrentProxyCard {
        id: card
        Component.onCompleted: setValues(root.cardValues)
    }

    QtObject {
        id: mainStore
        property int indexNavBar: 0
    }

    QtObject {
        id: scope
        function get(name) {
            return name === "ProxyStore" ? proxyStore : name === "MainStore" ? mainStore : null
        }
    }

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: true
        body: Item {
            Row {
                y: 24
                width: parent.width
                height: parent.height - 24
                SidebarWidget {
                    id: sidebar
                    height: parent.height
                    stores: root.stores
                }
                SecondaryPanel {
                    id: panel
                    height: parent.height
                    routeScope: scope
                }
                HomeScreen {
                    width: parent.width - sidebar.width - panel.width
                    height: parent.height
                    routeScope: scope
                    currentProxyCard: card
                }
            }
        }
    }
}
