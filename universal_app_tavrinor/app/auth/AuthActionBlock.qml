import QtQuick
import Tavrinor

// The bottom of the sign-in and registration views: the switch to the other
// one, the main button, and (for anyone but a guest) the guest entry.
Column {
    id: root
    objectName: isSignIn ? "signInActionBlock" : "registrationActionBlock"

    property AuthStore store: null
    property bool isSignIn: true
    // Gives up the keyboard focus before the view changes.
    property var unfocusAction: null

    spacing: 16

    LinkParagraph {
        objectName: "switchLine"
        width: root.width
        textStyle: AppTheme.textScheme.body14Regular
        pieces: root.isSignIn ? [{ text: Tr.authNoAccount + " " }, { text: Tr.authRegistration, link: "switch" }]
                              : [{ text: Tr.authHaveAccount + " " }, { text: Tr.authAuthorization, link: "switch" }]
        linkAction: function () {
            if (typeof root.unfocusAction === "function")
                root.unfocusAction()
            root.store.changeAuthFlow(root.isSignIn ? AppEnums.VariationAuthFlowScreen.registration
                                                    : AppEnums.VariationAuthFlowScreen.login)
        }
    }

    DefaultTextButtonWidget {
        objectName: "mainButton"
        width: root.width
        type: WidgetEnums.ButtonType.primary
        text: root.isSignIn ? Tr.authLogIn : Tr.authSignUp
        isLoading: root.store ? root.store.isLoading : false
        tapAction: root.isSignIn ? function () { root.store.startVerificationLoginParameters() }
                                 : function () { root.store.startVerificationRegistrationParameters() }
    }

    LinkParagraph {
        objectName: "guestLink"
        width: root.width
        visible: root.store ? !root.store.isGuest : false
        textStyle: AppTheme.textScheme.body14Regular
        pieces: [{ text: Tr.authUseOwnProxies, link: "guest" }]
        linkAction: function () { root.store.startEnterGuestMode() }
    }
}
