import QtQuick

// Stands for the splash screen until the routes exist.
Rectangle {
    color: "#ffffff"

    Text {
        anchors.centerIn: parent
        text: "Tavrinor"
        color: "#1f2a44"
        font.pixelSize: 40
        font.bold: true
    }
}
