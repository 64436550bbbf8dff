import QtQuick
import Tavrinor

// A card with a title, a description and an optional action line (shown
// only with both a text and a callback).
Rectangle {
    id: root
    objectName: "informationState"

    property string title
    property string description
    property string buttonText
    property var buttonTapAction: null
    property color buttonColor: AppTheme.white
    property color backgroundColor: "transparent"
    readonly property bool hasAction: buttonText.length > 0 && typeof buttonTapAction === "function"

    implicitWidth: 335
    implicitHeight: column.implicitHeight
    radius: 14
    color: backgroundColor

    Column {
        id: column
        width: root.width

        Item {
            width: parent.width
            height: texts.implicitHeight + 40

            Column {
                id: texts
                x: 20
                width: parent.width - 40
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0

                AppText {
                    objectName: "informationTitle"
                    visible: root.title.length > 0
                    width: parent.width
                    text: root.title
                    textStyle: AppTheme.textScheme.body17Bold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Item {
                    visible: root.description.length > 0
                    width: 1
                    height: 6
                }
                AppText {
                    objectName: "informationDescription"
                    visible: root.description.length > 0
                    width: parent.width
                    text: root.description
                    textStyle: AppTheme.textScheme.body11Regular
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }

        Divider {
            visible: root.hasAction
            color: AppTheme.black
        }

        CustomInkWell {
            objectName: "informationAction"
            visible: root.hasAction
            width: parent.width
            height: actionText.implicitHeight + 28
            tapAction: root.hasAction ? root.buttonTapAction : null

            AppText {
                id: actionText
                x: 20
                width: parent.width - 40
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: root.buttonText
                textStyle: AppTheme.textScheme.body13SemiBold
                color: root.buttonColor
            }
        }
    }
}
