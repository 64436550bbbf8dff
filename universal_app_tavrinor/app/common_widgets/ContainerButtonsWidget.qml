import QtQuick
import Tavrinor

// Rows of tappable texts in a rounded box, separated by thin lines.
// `buttons`: a list of { text, tapAction, textStyle (optional) }; an entry
// whose tapAction is null is drawn in grey and does nothing.
Rectangle {
    id: root
    objectName: "containerButtons"

    property var buttons: []

    implicitHeight: rows.implicitHeight
    implicitWidth: rows.implicitWidth
    radius: 12
    color: AppTheme.card
    clip: true

    Column {
        id: rows
        width: root.width

        Repeater {
            model: root.buttons

            Column {
                width: rows.width

                Divider {
                    visible: index > 0
                    color: AppTheme.pageBackground
                }

                CustomInkWell {
                    width: parent.width
                    height: label.implicitHeight + 32
                    tapAction: modelData.tapAction === undefined ? null : modelData.tapAction

                    AppText {
                        id: label
                        anchors.centerIn: parent
                        width: parent.width - 32
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.text
                        color: modelData.tapAction ? AppTheme.white : AppTheme.muted
                        textStyle: modelData.textStyle ? modelData.textStyle : AppTheme.textScheme.body13SemiBold
                    }
                }
            }
        }
    }
}
