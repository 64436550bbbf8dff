import QtQuick
import Tavrinor
import TavrinorTest

// The main window's frame on the Support entry over a fake tickets store,
// in a 1280 x 800 window: the sidebar, the ticket panel and the workspace,
// with the sheets and dialogs over them.
Item {
    id: root
    property var stores: null  // FakeSidebarStores
    readonly property FakeTicketsStore store: fakeStore

    width: 1280
    height: 800

    FakeTicketsStore {
        id: fakeStore
    }

    QtObject {
        id: scope
        function get(name) {
            return name === "TicketsStore" ? fakeStore : null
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
                DesktopTicketsPanel {
                    id: panel
                    width: 376
                    height: parent.height
                    routeScope: scope
                }
                ContactChatScreen {
                    width: parent.width - sidebar.width - panel.width
                    height: parent.height
                    routeScope: scope
                }
            }
        }
    }

    OverlayHost {}
}
