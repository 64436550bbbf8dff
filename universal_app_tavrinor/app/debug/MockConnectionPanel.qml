import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrinor

// The mock proxy endpoint: its own copy of the five values until "Save" or
// "Reset"; closing drops unsaved edits. English only.
BaseBottomSheet {
    id: root
    objectName: "mockConnectionPanel"

    readonly property alias form: mockForm

    MockConnectionForm {
        id: mockForm
        store: DebugStore
        onInvalidValues: message => plainSnackBar.show(message, 4000)
    }

    // A store that failed ("Save", "Reset" or the switch): its reason, in
    // place of "Mock connection saved".
    Connections {
        target: DebugStore
        function onSaveFailed(message) { plainSnackBar.show(message, 4000) }
    }

    component Field: ColumnLayout {
        id: field
        property alias label: caption.text
        property alias input: input
        signal edited(string text)
        Layout.fillWidth: true
        spacing: 4
        AppText {
            id: caption
            textStyle: AppTheme.textScheme.body12Regular
            color: AppTheme.debugText
        }
        TextField {
            id: input
            objectName: field.objectName + "Input"
            Layout.fillWidth: true
            onTextEdited: field.edited(text)
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        height: implicitHeight
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            AppText {
                Layout.fillWidth: true
                text: Tr.debugMockTitle
                textStyle: AppTheme.textScheme.body16SemiBold
                color: AppTheme.white
            }
            ToolButton {
                objectName: "mockClose"
                ToolTip.visible: hovered
                ToolTip.text: Tr.debugCloseSheet
                contentItem: ImageIcon {
                    size: 20
                    path: "assets/icons/close.svg"
                    color: AppTheme.debugText
                }
                background: Item {}
                onClicked: NavigationService.closeTopOverlay()
            }
        }

        Divider {}

        Field {
            objectName: "mockIp"
            label: Tr.debugMockIp
            input.text: mockForm.ip
            onEdited: text => mockForm.ip = text
        }
        Field {
            objectName: "mockPortHttp"
            label: Tr.debugMockPortHttp
            input.text: mockForm.portHttp
            onEdited: text => mockForm.portHttp = text
            input.inputMethodHints: Qt.ImhDigitsOnly
            input.validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
        }
        Field {
            objectName: "mockPortSocks5"
            label: Tr.debugMockPortSocks5
            input.text: mockForm.portSocks5
            onEdited: text => mockForm.portSocks5 = text
            input.inputMethodHints: Qt.ImhDigitsOnly
            input.validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
        }
        Field {
            objectName: "mockUsername"
            label: Tr.debugMockUsername
            input.text: mockForm.username
            onEdited: text => mockForm.username = text
        }
        Field {
            objectName: "mockPassword"
            label: Tr.debugMockPassword
            input.text: mockForm.password
            onEdited: text => mockForm.password = text
            input.echoMode: TextInput.Password
            input.passwordCharacter: "•"
        }

        RowLayout {
            Layout.fillWidth: true
            AppText {
                Layout.fillWidth: true
                text: Tr.debugMockUseSwitch
                textStyle: AppTheme.textScheme.body14Regular
                color: AppTheme.white
            }
            Switch {
                objectName: "mockUseSwitch"
                checked: DebugStore.useMockEndpoint
                onToggled: mockForm.toggleUseMock()
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "mockReset"
                text: Tr.debugMockReset
                onClicked: mockForm.reset()
            }
            Button {
                objectName: "mockSave"
                text: Tr.debugMockSave
                highlighted: true
                onClicked: mockForm.save()
            }
        }
    }

    // The toolkit's own plain message, not the application's snack bar.
    ToolTip {
        id: plainSnackBar
        objectName: "mockPlainSnackBar"
        parent: root
        x: (root.width - width) / 2
        y: root.height - height - 12
    }
}
