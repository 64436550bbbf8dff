import QtQuick
import Tavrinor

// A titled block of the details page with a pencil at the right and the
// chips under it ({value, background, foreground}), wrapping to further
// lines; the chips have no close control.
Column {
    id: root
    objectName: "proxyChipsBlock"

    property string title
    property var chips: []
    property var editAction: null

    spacing: 10

    Item {
        width: parent.width
        height: 24
        AppText {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textStyle: AppTheme.textScheme.body18Bold
        }
        CustomInkWell {
            objectName: "editChipsButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            tapAction: root.editAction
            ImageIcon {
                anchors.centerIn: parent
                size: 18
                path: "assets/icons/pencil.svg"
                color: AppTheme.white
            }
        }
    }

    Flow {
        width: parent.width
        spacing: 6
        Repeater {
            objectName: "chipRepeater"
            model: root.chips
            BadgeChipWidget {
                objectName: "detailChip"
                required property var modelData
                text: modelData.value
                backgroundColor: modelData.background
                textColor: modelData.foreground
            }
        }
    }
}
