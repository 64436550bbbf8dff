import QtQuick
import Tavrinor

// A chip with its text and, when it can be removed, a close icon first.
Rectangle {
    id: root
    objectName: "badgeChip"

    property string text
    property color backgroundColor: AppTheme.card
    property color textColor: AppTheme.white
    property var removeAction: null
    readonly property bool removable: typeof removeAction === "function"

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 12
    radius: 30
    color: backgroundColor

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5

        CustomInkWell {
            objectName: "chipRemove"
            visible: root.removable
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            tapAction: root.removeAction

            ImageIcon {
                path: "assets/icons/close.svg"
                size: 16
                color: AppTheme.white
            }
        }

        AppText {
            objectName: "chipText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textStyle: AppTheme.textScheme.body13SemiBold
            color: root.textColor
        }
    }
}
