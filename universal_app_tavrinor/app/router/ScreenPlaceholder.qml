import QtQuick
import Tavrinor

// What a page shows until its screen arrives: its name on the window's
// background.
Rectangle {
    property string title
    color: "#0f1218"

    Text {
        anchors.centerIn: parent
        text: parent.title
        textFormat: Text.PlainText
        color: "#cbcbcb"
        font.pixelSize: 18
    }
}
