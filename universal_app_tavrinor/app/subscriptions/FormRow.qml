import QtQuick
import Tavrinor

// A titled row of the order form: the title at the left, `value` (text) or
// `valueComponent` at the right, and what goes below (`content`).
Column {
    id: root
    objectName: "formRow"

    property string title
    property string value
    property Component valueComponent: null
    property var tapAction: null
    default property alias content: below.data

    spacing: 10
    topPadding: 14
    bottomPadding: 14

    Item {
        width: root.width
        height: 24
        CustomInkWell {
            anchors.fill: parent
            tapAction: root.tapAction
        }
        AppText {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textStyle: AppTheme.textScheme.body14Regular
            color: AppTheme.secondaryText
        }
        AppText {
            objectName: "formRowValue"
            visible: !root.valueComponent
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.value
            textStyle: AppTheme.textScheme.body14Medium
            color: AppTheme.white
        }
        Loader {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.valueComponent
        }
    }
    Column {
        id: below
        width: root.width
        spacing: 10
    }
}
