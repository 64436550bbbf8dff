import QtQuick
import Tavrinor

// One row of the partner page, 44 px high in a thin dark frame: the value
// (or "Data copied" in green while `copied`), then the add control when
// `showAdd` and the copy control when a copy action is given.
Item {
    id: root
    objectName: "partnerField"

    property string value
    property bool copied: false
    property bool showAdd: false
    property var addAction: null
    property var copyAction: null

    implicitWidth: 300
    implicitHeight: 44

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: AppTheme.outline
    }

    Row {
        id: controls
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 18

        CustomInkWell {
            objectName: "partnerFieldAdd"
            visible: root.showAdd
            width: 18
            height: 18
            tapAction: typeof root.addAction === "function" ? root.addAction : null
            ImageIcon {
                path: "assets/icons/plus.svg"
                size: 18
                color: AppTheme.muted
            }
        }
        CustomInkWell {
            objectName: "partnerFieldCopy"
            visible: typeof root.copyAction === "function"
            width: 14
            height: 14
            tapAction: root.copyAction
            ImageIcon {
                path: "assets/icons/copy_2.svg"
                size: 14
                color: AppTheme.muted
            }
        }
    }

    AppText {
        objectName: "partnerFieldText"
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: controls.left
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        text: root.copied ? Tr.rowsDataCopied : root.value
        color: root.copied ? AppTheme.success : AppTheme.white
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        textStyle: AppTheme.textScheme.body14Regular
    }
}
