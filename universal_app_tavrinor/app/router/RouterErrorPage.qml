import QtQuick
import Tavrinor

// Shown for a location that no route matches.
RoutePage {
    id: page
    objectName: "routerErrorPage"

    required property string location

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    Column {
        anchors.centerIn: parent
        spacing: 8

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "404"
            color: AppTheme.white
            font.pixelSize: 40
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.location
            textFormat: Text.PlainText
            color: AppTheme.secondaryText
            font.pixelSize: 15
        }
    }
}
