import QtQuick
import Tavrinor

// A check button of the settings panel: its title (at most two lines) and
// its icon on a translucent glass panel, in the warning colour, white while
// its block is the selected one.
CustomInkWell {
    id: root

    property string title
    property string iconPath
    property bool selected: false

    readonly property color contentColor: selected ? AppTheme.white : AppTheme.warning

    width: 161
    height: 92
    borderRadius: 14

    LiquidGlassWidget {
        anchors.fill: parent
        topRadius: 14
        bottomRadius: 14
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 24
        spacing: 8

        ImageIcon {
            objectName: "checkButtonIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            path: root.iconPath
            size: 28
            color: root.contentColor
        }

        AppText {
            objectName: "checkButtonTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textStyle: AppTheme.textScheme.body13SemiBold
            color: root.contentColor
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
    }
}
