import QtQuick
import Tavrinor
import TavrinorTest

// The main window's frame around the home page over a fake of the proxy
// store's values, in a 1280 x 800 window: the sidebar, the secondary panel
// (on the Servers tab) and the home page.
Item {
    id: root
    property var stores: null      // FakeSidebarStores
    property var cardValues: ({})  // the proxy store's values (FakeCurrentProxyCard.setValues)

    width: 1280
    height: 800

    FakeCurrentProxyCard {
        id: card
        Component.onCompleted: setValues(root.cardValues)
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
                }
                HomeScreen {
                    width: parent.width - sidebar.width - panel.width
                    height: parent.height
                    currentProxyCard: card
                }
            }
        }
    }
}
