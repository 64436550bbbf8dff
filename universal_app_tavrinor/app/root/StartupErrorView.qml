import QtQuick
import Tavrinor

// Shown instead of the root when a start-up step failed: the reason and a
// Close button that ends the program with a failure status.
Rectangle {
    objectName: "startupErrorView"
    color: AppTheme.white

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 520)
        spacing: 16

        Text {
            width: parent.width
            text: AppStartup.errorTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 22
            font.bold: true
            color: AppTheme.startupErrorInk
        }

        Text {
            objectName: "startupErrorText"
            width: parent.width
            text: AppStartup.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
            color: AppTheme.startupErrorBody
        }

        Rectangle {
            objectName: "startupCloseButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(120, closeLabel.implicitWidth + 48)
            height: 40
            radius: 8
            color: closeArea.pressed ? AppTheme.startupErrorPressed : AppTheme.startupErrorInk

            Text {
                id: closeLabel
                anchors.centerIn: parent
                text: AppStartup.closeText
                textFormat: Text.PlainText
                color: AppTheme.white
                font.pixelSize: 15
            }

            MouseArea {
                id: closeArea
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: AppStartup.closeAfterFailure()
            }
        }
    }
}
