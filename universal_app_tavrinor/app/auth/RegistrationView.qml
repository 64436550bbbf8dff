import QtQuick
import Tavrinor

// "/registration": the e-mail and the consent to the offer and the policy.
AuthViewList {
    id: view
    objectName: "registrationView"
    title: Tr.authRegistration
    subtitle: Tr.authRegistrationSubtitle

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

    Row {
        objectName: "consentRow"
        width: parent.width
        spacing: 12

        CheckboxSecondaryWidget {
            objectName: "consentBox"
            anchors.verticalCenter: parent.verticalCenter
            checked: view.store ? view.store.isAccept : false
            changeAction: function () { view.store.acceptPrivacyPolicy() }
        }

        LinkParagraph {
            objectName: "consentText"
            width: parent.width - 36
            anchors.verticalCenter: parent.verticalCenter
            textStyle: AppTheme.textScheme.body14Regular
            pieces: [
                { text: Tr.authConsentLeadIn + " " },
                { text: Tr.authPublicOffer, link: "agreement" },
                { text: Tr.authConsentJoiner },
                { text: Tr.splashThePrivacyPolicy, link: "policy" }
            ]
            linkAction: function (link) {
                NavigationService.push("/information", link === "policy"
                    ? { title: Tr.splashPrivacyPolicyTitle, contentKey: "policy" }
                    : { title: Tr.authPublicOfferTitle, contentKey: "agreement" })
            }
        }
    }

    AppText {
        objectName: "consentError"
        width: parent.width
        visible: view.store ? view.store.errorMessageIsAccept.length > 0 : false
        text: view.store ? view.store.errorMessageIsAccept : ""
        wrapMode: Text.WordWrap
        textStyle: AppTheme.textScheme.body12Regular
        color: AppTheme.error
    }
}
