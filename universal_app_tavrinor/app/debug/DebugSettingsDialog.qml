import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrinor

// The developer panel: locked it shows the server in use, the flavor switch
// and the password; unlocked the two developer switches. Closing it by any
// means resets its store (the opener calls closeDialog), so the next opening
// is locked again.
Rectangle {
    id: root
    objectName: "debugSettingsDialog"

    required property LogoStore logoStore
    property bool obscurePassword: true
    // The store's values; a store gone with its widget reads as locked and idle.
    readonly property bool isUnlocked: logoStore ? logoStore.isUnlocked : false
    readonly property bool isUsingProdServer: logoStore ? logoStore.isUsingProdServer : false
    readonly property bool isSwitchingServer: logoStore ? logoStore.isSwitchingServer : false
    readonly property bool canSwitchServer: logoStore ? logoStore.canSwitchServer : false
    readonly property bool hasPasswordError: logoStore ? logoStore.hasPasswordError : false
    readonly property bool switchServerFailed: logoStore ? logoStore.switchServerFailed : false

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 48
    radius: 14
    color: AppTheme.card

    // Once shown (the popup opens after its content is built).
    Component.onCompleted: Qt.callLater(() => passwordField.forceActiveFocus())

    component PanelButton: Button {
        id: button
        flat: true
        contentItem: AppText {
            text: button.text
            textStyle: AppTheme.textScheme.body14Medium
            color: AppTheme.debugLink
            opacity: button.enabled ? 1 : 0.4
            horizontalAlignment: Text.AlignHCenter
        }
        background: Item {}
    }

    component PanelSwitch: RowLayout {
        id: row
        property alias text: label.text
        property alias checked: toggle.checked
        signal toggled(bool checked)
        width: column.width
        AppText {
            id: label
            Layout.fillWidth: true
            textStyle: AppTheme.textScheme.body14Regular
            color: AppTheme.white
            wrapMode: Text.WordWrap
        }
        Switch {
            id: toggle
            objectName: row.objectName + "Toggle"
            onToggled: row.toggled(checked)
        }
    }

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 14

        AppText {
            objectName: "debugDialogTitle"
            text: root.isUnlocked ? Tr.debugServerEnvironmentTitle : Tr.debugAccessTitle
            textStyle: AppTheme.textScheme.body18Bold
            color: AppTheme.white
        }

        AppText {
            objectName: "debugCurrentServer"
            text: root.isUsingProdServer ? Tr.debugCurrentServerProduction : Tr.debugCurrentServerDev
            textStyle: AppTheme.textScheme.body14Regular
            color: AppTheme.secondaryText
        }

        ColumnLayout {
            visible: !root.isUnlocked
            Layout.fillWidth: true
            spacing: 6

            TextField {
                id: passwordField
                objectName: "debugPasswordField"
                Layout.fillWidth: true
                placeholderText: Tr.debugPasswordLabel
                echoMode: root.obscurePassword ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                rightPadding: eye.width + 8
                onTextEdited: root.logoStore.clearPasswordError()
                onAccepted: root.logoStore.verifyPassword(text)

                MouseArea {
                    id: eye
                    objectName: "debugPasswordEye"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.obscurePassword = !root.obscurePassword

                    ImageIcon {
                        anchors.centerIn: parent
                        size: 20
                        path: root.obscurePassword ? "assets/icons/eyeOff.svg" : "assets/icons/eye.svg"
                        color: AppTheme.debugText
                    }
                }
            }

            AppText {
                objectName: "debugPasswordError"
                visible: root.hasPasswordError
                text: Tr.debugIncorrectPassword
                textStyle: AppTheme.textScheme.body12Regular
                color: AppTheme.error
            }
        }

        ColumnLayout {
            visible: root.isUnlocked
            Layout.fillWidth: true
            spacing: 8

            PanelSwitch {
                objectName: "debugShowLogs"
                text: Tr.debugShowLogs
                checked: DebugStore.isEnabled
                onToggled: checked => DebugStore.updateIsEnabled(checked)
            }

            PanelSwitch {
                objectName: "debugShowSingBoxLogs"
                text: Tr.debugShowSingBoxLogs
                checked: DebugStore.isSingBoxLogsEnabled
                onToggled: checked => DebugStore.updateSingBoxLogsEnabled(checked)
            }

            // A developer switch that could not be stored: the store's reason.
            AppText {
                objectName: "debugSaveFailed"
                visible: text !== ""
                text: DebugStore.saveError
                textStyle: AppTheme.textScheme.body13Regular
                color: "#ec3641"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
            }

            AppText {
                objectName: "debugSwitchFailed"
                visible: root.switchServerFailed
                text: Tr.debugSwitchFailed
                textStyle: AppTheme.textScheme.body13Regular
                color: AppTheme.error
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
            }
        }

        Flow {
            Layout.fillWidth: true
            layoutDirection: Qt.RightToLeft
            spacing: 4

            // Right to left: the last action first.
            PanelButton {
                objectName: "debugLogInButton"
                visible: !root.isUnlocked
                text: Tr.debugLogIn
                onClicked: root.logoStore.verifyPassword(passwordField.text)
            }
            PanelButton {
                objectName: "debugCancelButton"
                visible: !root.isUnlocked
                text: Tr.debugCancel
                onClicked: NavigationService.closeTopOverlay()
            }
            PanelButton {
                objectName: "debugCloseButton"
                visible: root.isUnlocked
                enabled: !root.isSwitchingServer
                text: Tr.debugClose
                onClicked: NavigationService.closeTopOverlay()
            }
            PanelButton {
                objectName: "debugSwitchServerButton"
                enabled: !root.isSwitchingServer && root.canSwitchServer
                text: root.isUsingProdServer ? Tr.debugSwitchToDev : Tr.debugSwitchToProduction
                onClicked: root.logoStore.startSwitchServer()
            }
        }
    }
}
