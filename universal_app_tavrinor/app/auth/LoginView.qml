import QtQuick
import Tavrinor

// "/login": the e-mail, the password and the way to recover it.
AuthViewList {
    id: view
    objectName: "loginView"
    title: Tr.authAuthorization

    DefaultTextField {
        maxLines: 1
        unfocusOnTapOutside: true
        objectName: "emailField"
        width: parent.width
        controller: view.store ? view.store.emailController : null
        label: Tr.authEmailLabel
        hintText: Tr.authEmailHint
        errorText: view.store ? view.store.errorMessageEmail : ""
    }

    DefaultTextField {
        maxLines: 1
        unfocusOnTapOutside: true
        objectName: "passwordField"
        width: parent.width
        controller: view.store ? view.store.passwordController : null
        label: Tr.authPasswordLabel
        hintText: Tr.authPasswordHint
        errorText: view.store ? view.store.errorMessagePassword : ""
        obscure: true
    }

    Item {
        width: parent.width
        height: forgot.implicitHeight

        LinkParagraph {
            id: forgot
            objectName: "forgotPasswordLink"
            anchors.right: parent.right
            width: implicitWidth
            horizontalAlignment: Text.AlignRight
            textStyle: AppTheme.textScheme.body14Regular
            pieces: [{ text: Tr.authForgotPassword, link: "recovery" }]
            linkAction: function () {
                view.forceActiveFocus()
                view.store.changeAuthFlow(AppEnums.VariationAuthFlowScreen.recoveryPassword)
            }
        }
    }
}
