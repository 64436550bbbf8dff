import QtQuick
import Tavrinor

// "/enter_code": the e-mail, the code from the mail and the new password.
AuthViewList {
    id: view
    objectName: "enterCodeView"
    title: Tr.authVerificationCode
    subtitle: Tr.authVerificationCodeSubtitle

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
        objectName: "codeField"
        width: parent.width
        controller: view.store ? view.store.codeController : null
        label: Tr.authCodeLabel
        hintText: Tr.authCodeHint
        errorText: view.store ? view.store.errorMessageCode : ""
    }

    DefaultTextField {
        maxLines: 1
        unfocusOnTapOutside: true
        objectName: "newPasswordField"
        width: parent.width
        controller: view.store ? view.store.newPasswordController : null
        label: Tr.authNewPasswordLabel
        hintText: Tr.authNewPasswordHint
        errorText: view.store ? view.store.errorMessageNewPassword : ""
        obscure: true
    }
}
