import QtQuick
import Tavrinor

// A button with a text, centred in the foreground colour.
BaseButton {
    id: root
    objectName: "textButton"

    property string text

    contentComponent: AppText {
        objectName: "buttonText"
        text: root.text
        textStyle: AppTheme.textScheme.body13SemiBold
        color: root.foregroundColor
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        width: Math.min(implicitWidth, root.width - 24)
    }
}
