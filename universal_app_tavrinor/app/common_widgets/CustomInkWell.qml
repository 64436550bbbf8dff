import QtQuick
import Tavrinor

// A tap area without ink effects. The cursor is the pointer only while there
// is something to call. `tapAction` is a function or null.
Item {
    id: root
    objectName: "customInkWell"

    property var tapAction: null
    property real borderRadius: 0
    readonly property bool pressed: area.pressed
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }

    MouseArea {
        id: area
        objectName: "inkWellArea"
        anchors.fill: parent
        cursorShape: typeof root.tapAction === "function" ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            if (typeof root.tapAction === "function")
                root.tapAction()
        }
    }
}
