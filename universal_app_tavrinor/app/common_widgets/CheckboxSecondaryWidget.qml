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
    color: AppTheme.card
    border.width: 1
    border.color: AppTheme.raised

    ImageIcon {
        objectName: "checkboxMark"
        anchors.fill: parent
        anchors.margins: 2
        size: 20
        visible: root.checked
        path: "assets/icons/checkmark.svg"
        color: AppTheme.accent
    }

    CustomInkWell {
        anchors.fill: parent
        tapAction: typeof root.changeAction === "function" ? function () { root.changeAction(root.checked) } : null
    }
}
