import QtQuick
import Tavrinor

// The frame of the sign-in views: for a guest a "Back" bar; then a centred
// column 376 px wide with the logo at the top, the current view, and at the
// bottom the block the store's current view asks for.
Item {
    id: frame
    objectName: "authFlow"

    required property string navigatorKey
    property var routeScope: null
    readonly property AuthStore store: routeScope ? routeScope.get("AuthStore") : null
    readonly property int variation: store ? store.authFlowScreen : AppEnums.VariationAuthFlowScreen.login

    function unfocus() { frame.forceActiveFocus() }

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: true
        bottomActionLocation: "centerFloat"
        header: frame.store && frame.store.isGuest ? backBar : null
        body: Item {
            // A press outside the fields takes the focus away.
            MouseArea {
                anchors.fill: parent
                onPressed: function (mouse) {
                    frame.unfocus()
                    mouse.accepted = false
                }
            }

            Item {
                width: 376
                height: parent.height
                anchors.horizontalCenter: parent.horizontalCenter

                LogoWidget {
                    id: logo
                    anchors.top: parent.top
                    anchors.topMargin: 32
                    anchors.horizontalCenter: parent.horizontalCenter
                    logoWidth: 160
                }

                RouteNavigator {
                    objectName: "authNavigator"
                    anchors.top: logo.bottom
                    anchors.topMargin: 24
                    anchors.bottom: bottomBlock.top
                    anchors.bottomMargin: 16
                    width: parent.width
                    source: AppRouter
                    navigatorKey: frame.navigatorKey
                }

                Loader {
                    id: bottomBlock
                    objectName: "authBottomBlock"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 32
                    width: parent.width
                    sourceComponent: frame.variation === AppEnums.VariationAuthFlowScreen.login ? signInBlock
                                   : frame.variation === AppEnums.VariationAuthFlowScreen.registration
                                     ? registrationBlock : sendCancelBlock
                }
            }
        }
    }

    Component {
        id: backBar
        CustomAppBar {
            objectName: "authBackBar"
            title: ({ text: "" })
            leading: ({ iconPath: "assets/icons/arrowleft.svg", text: Tr.authBack,
                        tapAction: function () { frame.store.closeAuthFlow() } })
        }
    }

    Component {
        id: signInBlock
        AuthActionBlock {
            store: frame.store
            isSignIn: true
            unfocusAction: function () { frame.unfocus() }
        }
    }

    Component {
        id: registrationBlock
        AuthActionBlock {
            store: frame.store
            isSignIn: false
            unfocusAction: function () { frame.unfocus() }
        }
    }

    Component {
        id: sendCancelBlock
        GroupBottomButtonsWidget {
            sendAction: frame.variation === AppEnums.VariationAuthFlowScreen.enterCode
                        ? function () { frame.store.sendEnterCode() }
                        : function () { frame.store.startVerificationRecoveryPasswordParameters() }
            cancelAction: frame.variation === AppEnums.VariationAuthFlowScreen.enterCode
                          ? function () { frame.store.cancelEnterCode() }
                          : function () { frame.store.changeAuthFlow(AppEnums.VariationAuthFlowScreen.login) }
        }
    }
}
