import QtQuick
import Tavrinor

// The check box of the terms line. A tap reports the value the box shows
// (not its negation); the owner decides the new value.
Rectangle {
    id: root
    objectName: "checkbox"

    property bool checked: false
    property var changeAction: null

    implicitWidth: 24
    implicitHeight: 24
    radius: 4
    color: "#1e2127"
    border.width: 1
    border.color: "#333842"

    ImageIcon {
        objectName: "checkboxMark"
        anchors.fill: parent
        anchors.margins: 2
        size: 20
        visible: root.checked
        path: "assets/icons/checkmark.svg"
        color: "#fac637"
    }

    CustomInkWell {
        anchors.fill: parent
        tapAction: typeof root.changeAction === "function" ? function () { root.changeAction(root.checked) } : null
    }
}
