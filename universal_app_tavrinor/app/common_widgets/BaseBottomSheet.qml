import QtQuick
import Tavrinor

// The frame of every bottom sheet: full width, as tall as its content but at
// most 90 % of the window, rounded at the top, with an optional handle. The
// content goes between 20 px side margins and lays itself out in
// `parent.width`; what does not fit under the height limit is cut off.
Item {
    id: root
    objectName: "baseBottomSheet"

    property bool showHandle: true
    // The bottom safe-area inset; 0 on the desktop, which then gets 30 px.
    property real bottomInset: 0
    // The height the sheet may take: 90 % of its window.
    readonly property real maxHeight: 0.9 * (Window.window ? Window.window.height : 0)
    default property alias content: holder.data

    implicitWidth: Window.window ? Window.window.width : 0
    implicitHeight: Math.min(column.implicitHeight, maxHeight)
    clip: true

    RoundedBox {
        anchors.fill: parent
        color: AppTheme.pageBackground
        radiusTop: 24
    }

    Column {
        id: column
        width: root.width

        Item {
            objectName: "sheetHandle"
            visible: root.showHandle
            width: parent.width
            height: 23

            Rectangle {
                anchors.centerIn: parent
                width: 60
                height: 3
                radius: 2.5
                color: AppTheme.card
            }
        }

        Item {
            objectName: "sheetContent"
            width: parent.width
            height: holder.childrenRect.height + (root.bottomInset > 0 ? root.bottomInset : 30)

            Item {
                id: holder
                x: 20
                width: parent.width - 40
                height: childrenRect.height
            }
        }
    }
}
