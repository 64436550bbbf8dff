import QtQuick
import Tavrinor

// "/recovery_password": the e-mail the code goes to.
AuthViewList {
    id: view
    objectName: "recoveryPasswordView"
    title: Tr.authPasswordRecovery
    subtitle: Tr.authPasswordRecoverySubtitle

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
}
