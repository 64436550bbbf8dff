import QtQuick
import Qt5Compat.GraphicalEffects
import Tavrinor

// The snack bar's content: the type's accent strip, the text (two lines at
// most, cut) and the close icon.
Item {
    id: root
    objectName: "snackBarContent"

    property string text
    property int type: WidgetEnums.SnackBarType.normal
    property var closeAction: null

    implicitWidth: 4 + body.width
    implicitHeight: 42

    Item {
        id: clipped
        anchors.fill: parent
        // Clipped to rounded corners as a whole: the strip's outer corners too.
        layer.enabled: true
        layer.smooth: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: clipped.width
                height: clipped.height
                radius: 12
            }
        }

        Row {
            Rectangle {
                objectName: "snackBarAccent"
                width: 4
                height: 42
                color: WidgetStyles.snackBarAccent(root.type)
            }

            RoundedBox {
                id: body
                objectName: "snackBarBody"
                width: Math.max(251, Math.min(336, 10 + label.width + gap.width + 24 + 10))
                height: 42
                radiusTop: 0
                radiusBottom: 0
                color: WidgetStyles.snackBarBackground(root.type)

                AppText {
                    id: label
                    objectName: "snackBarText"
                    x: 10
                    width: 260
                    height: Math.min(implicitHeight, 2 * lineHeight)
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.text
                    textStyle: AppTheme.textScheme.body13SemiBold
                    color: WidgetStyles.snackBarText(root.type)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideNone
                    clip: true
                }

                Item {
                    id: gap
                    width: 8
                    height: 1
                }

                CustomInkWell {
                    objectName: "snackBarClose"
                    width: 24
                    height: 24
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    tapAction: root.closeAction

                    ImageIcon {
                        path: "assets/icons/close.svg"
                        size: 24
                        color: AppTheme.secondaryText
                    }
                }
            }
        }
    }
}
