import QtQuick
import Tavrinor

// Adds one of the user's own proxies, or edits the one given, in the panel.
// The page owns its form store (made when the page opens, ended with it);
// everything it shows and does is the store's.
RoutePage {
    id: page
    objectName: "localProxyFormScreen"
    required property var localProxy

    readonly property LocalProxyFormStore form: LocalProxyFormStoreFactory.create(page, localProxy)
    readonly property bool isEditMode: form ? form.isEditMode : false
    readonly property bool byAddress: form ? form.authenticationMethod === 0 : false

    Component.onDestruction: {
        if (form)
            form.disposeControllers()
    }

    function openAuthenticationSheet() {
        Adaptive.showAdaptiveNavigationBottomSheet("LocalProxyAuthenticationSheet", { store: page.form },
                                                   "transparent")
    }

    LiquidGlassWidget {
        anchors.fill: parent

        CustomAppBar {
            id: appBar
            objectName: "localProxyFormAppBar"
            width: parent.width
            windowWidth: width
            horizontalPadding: 16
            title: ({ text: page.isEditMode ? Tr.localProxyFormEditTitle : Tr.localProxyFormAddTitle })
            leading: ({
                iconPath: "assets/icons/arrowleft.svg",
                text: Tr.localProxyFormBack,
                tapAction: function () { page.form.closeLocalProxyForm() }
            })
        }

        // The bar stands in the form's right padding.
        CustomScrollBar {
            anchors.top: appBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            padding: 6
            flickable: scroll

            Flickable {
                id: scroll
                objectName: "localProxyFormBody"
                anchors.fill: parent
                contentHeight: formColumn.implicitHeight + 32
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                // A press outside the fields takes the focus from the form.
                MouseArea {
                    width: scroll.width
                    height: Math.max(scroll.height, scroll.contentHeight)
                    onPressed: function (mouse) {
                        page.form.unfocusForm()
                        mouse.accepted = false
                    }
                }

                Column {
                    id: formColumn
                    x: 16
                    y: 8
                    width: parent.width - 32
                    spacing: 16

                    Item {
                        width: parent.width
                        height: 36
                        LocalProxyFormLabel {
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: Tr.localProxyFormProtocol
                        }
                        GroupButtonsWidget {
                            objectName: "protocolSegments"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 180
                            // HTTP and SOCKS5: the protocols 0 and 1.
                            labels: ["HTTP", "SOCKS5"]
                            selectedIndex: page.form ? page.form.protocol : -1
                            selectAction: function (index) { page.form.setProtocolIndex(index) }
                        }
                    }

                    LocalProxyFormField {
                        objectName: "nameField"
                        width: parent.width
                        label: Tr.localProxyFormProfileName
                        controller: page.form ? page.form.nameController : null
                        errorKind: page.form ? page.form.nameErrorKind : 0
                        changeAction: function (text) { page.form.clearNameError(text) }
                        submitAction: function (text) { page.form.focusHost(text) }
                    }
                    LocalProxyFormField {
                        objectName: "hostField"
                        width: parent.width
                        label: Tr.localProxyFormServer
                        controller: page.form ? page.form.hostController : null
                        errorKind: page.form ? page.form.hostErrorKind : 0
                        inputMethodHints: Qt.ImhUrlCharactersOnly
                        changeAction: function (text) { page.form.clearHostError(text) }
                        submitAction: function (text) { page.form.focusPort(text) }
                    }
                    LocalProxyFormField {
                        objectName: "portField"
                        width: parent.width
                        label: Tr.localProxyFormPort
                        controller: page.form ? page.form.portController : null
                        errorKind: page.form ? page.form.portErrorKind : 0
                        inputMethodHints: Qt.ImhDigitsOnly
                        inputFormatters: [TextInputFormatter { allow: "[0-9]" }]
                        changeAction: function (text) { page.form.clearPortError(text) }
                        submitAction: function (text) { page.form.unfocusPort(text) }
                    }

                    Column {
                        width: parent.width
                        spacing: 8
                        Item {
                            width: parent.width
                            height: 24
                            LocalProxyFormLabel {
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                text: Tr.localProxyFormAuthMethod
                            }
                            CustomInkWell {
                                objectName: "authenticationMethodEdit"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: 24
                                height: 24
                                tapAction: function () { page.openAuthenticationSheet() }
                                ImageIcon {
                                    anchors.centerIn: parent
                                    size: 18
                                    path: "assets/icons/pencil.svg"
                                    color: AppTheme.white
                                }
                            }
                        }
                        CustomInkWell {
                            objectName: "authenticationMethodChip"
                            width: methodChip.width
                            height: methodChip.height
                            tapAction: function () { page.openAuthenticationSheet() }
                            BadgeChipWidget {
                                id: methodChip
                                text: page.form ? EnumTitles.localProxyAuthenticationMethods[page.form.authenticationMethod] : ""
                                backgroundColor: AppTheme.raised
                            }
                        }
                    }

                    LocalProxyFormField {
                        objectName: "usernameField"
                        visible: !page.byAddress
                        width: parent.width
                        label: Tr.localProxyFormUsername
                        controller: page.form ? page.form.usernameController : null
                        errorKind: page.form ? page.form.usernameErrorKind : 0
                        changeAction: function (text) { page.form.clearUsernameError(text) }
                        submitAction: function (text) { page.form.focusPassword(text) }
                    }
                    LocalProxyFormField {
                        objectName: "passwordField"
                        visible: !page.byAddress
                        width: parent.width
                        label: Tr.localProxyFormPassword
                        controller: page.form ? page.form.passwordController : null
                        errorKind: page.form ? page.form.passwordErrorKind : 0
                        obscure: true
                        changeAction: function (text) { page.form.clearPasswordError(text) }
                        submitAction: function (text) { page.form.unfocusPassword(text) }
                    }

                    DefaultTextButtonWidget {
                        objectName: "localProxySubmitButton"
                        width: parent.width
                        type: WidgetEnums.ButtonType.primary
                        text: page.isEditMode ? Tr.localProxyFormSubmitSave : Tr.localProxyFormSubmitAdd
                        isLoading: page.form ? page.form.isCreating : false
                        tapAction: isLoading ? null : function () { page.form.startSubmitLocalProxyForm() }
                    }
                }
            }
        }
    }
}
