import QtQuick
import Tavrinor

// Tells the user the deletion link was mailed; only "Open email" closes it
// (a click beside it does not): it opens the mail program and signs out.
// `source` is the settings store.
BaseAlertDialogs {
    id: root
    objectName: "accountDeletionEmailSentDialog"

    property SettingsStore source: null

    width: 340
    title: Tr.accountEmailSentTitle
    description: Tr.accountEmailSentText
    buttonText: Tr.accountOpenEmail
    buttonTapAction: () => {
        const store = root.source
        NavigationService.closeTopOverlay()
        store.startOpenEmailAfterAccountDeletion()
    }
}
