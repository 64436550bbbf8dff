import QtQuick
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

    // The bar is rounded as a whole, the strip's outer corners too: one
    // rounded box, cut by two rectangular clips into the strip and the body.
    // No layer and no mask effect, so a snack bar on the first screens costs
    // no offscreen pass and does not load the effects module.
    Item {
        width: 4
        height: 42
        clip: true

        Rectangle {
            objectName: "snackBarAccent"
            width: root.width
            height: 42
            radius: 12
            color: WidgetStyles.snackBarAccent(root.type)
        }
    }

    Item {
        x: 4
        width: body.width
        height: 42
        clip: true

        Rectangle {
            x: -4
            width: root.width
            height: 42
            radius: 12
            color: WidgetStyles.snackBarBackground(root.type)
        }
    }

    Item {
        id: body
        objectName: "snackBarBody"
        x: 4
        width: Math.max(251, Math.min(336, 10 + label.width + gap.width + 24 + 10))
        height: 42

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
