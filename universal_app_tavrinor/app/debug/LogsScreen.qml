import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Tavrinor

// The application's log: every entry of the in-app logger, new ones added
// at the end as they come; the whole history can be saved as a text file.
RoutePage {
    id: root
    objectName: "logsScreen"

    AppLogHistory {
        id: history
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.deepBackground
    }

    Item {
        id: bar
        width: parent.width
        height: 52

        ToolButton {
            objectName: "logsBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            contentItem: ImageIcon {
                size: 22
                path: "assets/icons/close.svg"
                color: AppTheme.white
            }
            background: Item {}
            onClicked: NavigationService.pop()
        }

        AppText {
            anchors.centerIn: parent
            text: Tr.debugLogsTitle
            textStyle: AppTheme.textScheme.body17Bold
            color: AppTheme.white
        }

        ToolButton {
            objectName: "logsShare"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            ToolTip.visible: hovered
            ToolTip.text: Tr.debugLogsShare
            contentItem: ImageIcon {
                size: 22
                path: "assets/icons/share.svg"
                color: AppTheme.white
            }
            background: Item {}
            onClicked: saveDialog.open()
        }
    }

    ListView {
        id: list
        objectName: "logsList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: history
        ScrollBar.vertical: ScrollBar {}

        delegate: Column {
            required property string time
            required property string level
            required property string text
            width: list.width
            padding: 12
            spacing: 2

            AppText {
                text: parent.time + "  " + parent.level
                textStyle: AppTheme.textScheme.body11SemiBold
                color: AppTheme.debugLogMeta
            }
            TextEdit {
                width: list.width - 24
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere
                text: parent.text
                color: AppTheme.white
                font.family: "monospace"
                font.pixelSize: 12
            }
        }
    }

    FileDialog {
        id: saveDialog
        fileMode: FileDialog.SaveFile
        nameFilters: ["Text (*.txt)"]
        selectedFile: history.suggestedFile()
        onAccepted: history.saveTo(selectedFile)
    }
}
