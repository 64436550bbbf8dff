import QtQuick
import Tavrinor

// What a page shows until its screen arrives: its name on the window's
// background.
Rectangle {
    property string title
    color: AppTheme.pageBackground

    Text {
        anchors.centerIn: parent
        text: parent.title
        textFormat: Text.PlainText
        color: AppTheme.secondaryText
        font.pixelSize: 18
    }
}
