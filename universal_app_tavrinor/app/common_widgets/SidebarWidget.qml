import QtQuick
import Tavrinor

// The column of navigation tabs on the left of the main window: the tabs
// of `stores` (a SidebarStores) vertically centred, 10 px apart, inside
// margins of 14 px (12 px at the top). The highlight follows the main
// store's selected tab; a tap goes to SidebarStores.tap.
Item {
    id: root
    objectName: "sidebarWidget"

    property SidebarStores stores: null

    implicitWidth: stores ? column.implicitWidth + 28 : 0
    implicitHeight: stores ? column.implicitHeight + 26 : 0

    Column {
        id: column
        visible: root.stores !== null
        x: 14
        y: 12 + Math.max(0, (root.height - 26 - implicitHeight) / 2)
        spacing: 10

        Repeater {
            model: root.stores ? root.stores.items : []

            SidebarItemWidget {
                id: tab
                required property int modelData
                item: modelData
                title: NavigationBarItems.names[modelData]
                isSelected: root.stores.indexNavBar === NavigationBarItems.tabIndex(modelData)
                tapAction: () => root.stores.tap(tab.modelData)
            }
        }
    }
}
