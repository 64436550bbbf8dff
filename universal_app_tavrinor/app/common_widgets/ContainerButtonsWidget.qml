import QtQuick
import Tavrinor

// Rows of tappable texts in a rounded box, separated by thin lines.
// `buttons`: a list of { text, tapAction, textStyle and color (optional) };
// an entry whose tapAction is null is drawn in grey and does nothing.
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
                id: entry
                required property int index
                required property var modelData
                width: rows.width

                Divider {
                    visible: entry.index > 0
                    color: AppTheme.pageBackground
                }

                CustomInkWell {
                    width: parent.width
                    height: label.implicitHeight + 32
                    tapAction: entry.modelData.tapAction === undefined ? null : entry.modelData.tapAction

                    AppText {
                        id: label
                        anchors.centerIn: parent
                        width: parent.width - 32
                        horizontalAlignment: Text.AlignHCenter
                        text: entry.modelData.text
                        textStyle: entry.modelData.textStyle ? entry.modelData.textStyle : AppTheme.textScheme.body13SemiBold
                        color: !entry.modelData.tapAction ? AppTheme.muted
                               : entry.modelData.color !== undefined ? entry.modelData.color : AppTheme.white
                    }
                }
            }
        }
    }
}
