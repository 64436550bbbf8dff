import QtQuick
import Tavrinor

// The phone's tab bar; the desktop never shows it. A glass bar of 60 x 60
// tabs, 7 px apart, 14 px in from each side: a guest's home, settings and
// support, a signed-in user's home, buy, orders, settings and support. A tap
// on support opens the chat (`chatAction`); any other switches the tab to
// the tab's own route.
Item {
    id: root
    objectName: "bottomBarWidget"

    property SidebarStores stores: null
    property var chatAction: null
    property Item backdrop: null
    property real bottomInset: 0

    implicitHeight: 60 + bottomInset

    LiquidGlassWidget {
        id: glass
        x: 14
        width: parent.width - 28
        height: 60
        // Unless given, the background layer of the page frame the bar lies in.
        backdrop: root.backdrop ? root.backdrop : glass.frameBackdrop()
        sigma: 10

        Row {
            anchors.centerIn: parent
            spacing: 7

            Repeater {
                model: root.stores ? root.stores.phoneItems : []

                SidebarItemWidget {
                    id: tab
                    required property int modelData
                    item: modelData
                    title: NavigationBarItems.names[modelData]
                    isSelected: root.stores.indexNavBar === NavigationBarItems.tabIndex(modelData)
                    tapAction: () => {
                        if (!root.stores.tapPhone(tab.modelData) && typeof root.chatAction === "function")
                            root.chatAction()
                    }
                }
            }
        }
    }
}
