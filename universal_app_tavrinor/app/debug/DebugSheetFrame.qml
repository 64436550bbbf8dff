import QtQuick
import Tavrinor

// The sheet look of the debug tools' panels: full width, dark, rounded at
// the top, with a handle.
Item {
    id: root

    default property alias content: holder.data
    property real contentHeight: holder.childrenRect.height

    implicitHeight: 23 + contentHeight + 30

    RoundedBox {
        anchors.fill: parent
        color: "#0f1218"
        radiusTop: 24
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        width: 60
        height: 3
        radius: 2.5
        color: "#1e2127"
    }

    Item {
        id: holder
        x: 20
        y: 23
        width: root.width - 40
        height: root.contentHeight
    }
}
