import QtQuick
import Tavrinor

// One 60 x 60 tab of the sidebar: its icon (20 px) over its one-line name,
// 5 px apart, in the accent when selected, else white. The whole cell
// takes taps.
CustomInkWell {
    id: root
    objectName: "sidebarItem"

    property int item: NavigationBar.ItemNavigationBar.homeBar
    property string title
    property bool isSelected: false
    readonly property color tint: isSelected ? AppTheme.accent : AppTheme.white

    width: 60
    height: 60

    Column {
        anchors.centerIn: parent
        spacing: 5

        ImageIcon {
            objectName: "sidebarItemIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 20
            path: root.isSelected ? NavigationBarItems.selectedIcon(root.item) : NavigationBarItems.icon(root.item)
            color: root.tint
        }

        AppText {
            objectName: "sidebarItemTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            textStyle: AppTheme.textScheme.compact11Regular
            color: root.tint
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            maximumLineCount: 1
        }
    }
}
