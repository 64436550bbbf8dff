import QtQuick
import QtQuick.Controls
import Tavrinor

// The engine's native log lines, polled while the sheet is open: the latest
// line lowest. English only.
BaseBottomSheet {
    id: root
    objectName: "debugLogPanel"

    readonly property real contentHeight: 0.6 * (Window.window ? Window.window.height : 600)

    component HeaderButton: ToolButton {
        id: button
        property string iconPath
        ToolTip.visible: hovered
        ToolTip.text: button.text
        display: AbstractButton.IconOnly
        implicitWidth: 32
        implicitHeight: 32
        contentItem: ImageIcon {
            size: 18
            path: button.iconPath
            color: AppTheme.debugText
        }
        background: Item {}
    }

    Column {
        width: parent.width
        height: root.contentHeight

        Row {
            id: header
            width: parent.width
            height: 40

            AppText {
                objectName: "debugLogCount"
                width: parent.width - 3 * 32
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.debugNativeLogsHeader(String(DebugStore.logs.length))
                textStyle: AppTheme.textScheme.body15Medium
                color: AppTheme.white
            }
            HeaderButton {
                objectName: "debugLogCopy"
                text: Tr.debugCopyAllLogs
                iconPath: "assets/icons/copy.svg"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: DebugStore.copyLogs()
            }
            HeaderButton {
                objectName: "debugLogClear"
                text: Tr.debugClearLogs
                iconPath: "assets/icons/delete.svg"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: DebugStore.clearLogs()
            }
            HeaderButton {
                objectName: "debugLogClose"
                text: Tr.debugCloseSheet
                iconPath: "assets/icons/close.svg"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: NavigationService.closeTopOverlay()
            }
        }

        Divider {}

        Item {
            width: parent.width
            height: parent.height - header.height - 1

            AppText {
                objectName: "debugLogEmpty"
                anchors.centerIn: parent
                visible: DebugStore.logs.length === 0
                text: Tr.debugNoNativeLogs
                textStyle: AppTheme.textScheme.body14Regular
                color: AppTheme.debugText
            }

            ListView {
                id: lines
                objectName: "debugLogLines"
                anchors.fill: parent
                clip: true
                visible: count > 0
                model: DebugStore.logs
                verticalLayoutDirection: ListView.BottomToTop
                // Bottom to top: the last line is drawn lowest.
                delegate: TextEdit {
                    required property int index
                    width: lines.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    textFormat: TextEdit.PlainText
                    text: DebugStore.logs[lines.count - 1 - index]
                    color: AppTheme.debugLogText
                    font.family: "monospace"
                    font.pixelSize: 12
                }
            }
        }
    }
}
