import QtQuick
import Tavrinor

// Asks before the account deletion: "Yes" asks the backend to mail the
// deletion link (a spinner while it runs; a second tap then is ignored by
// the store); once the link was sent the sheet closes and the message
// dialog follows. After a failure the sheet stays, "Yes" usable again.
// `source` is the settings store.
BaseBottomSheet {
    id: root
    objectName: "accountDeletionConfirmationSheet"

    property SettingsStore source: null
    // Whether this sheet asked for the link, so that only its own request's end closes it.
    property bool asked: false

    readonly property bool deleting: source !== null && source.isDeletingAccount

    onDeletingChanged: {
        if (!asked || deleting)
            return
        asked = false
        if (!source.isAccountDeletionEmailSent)
            return
        const store = source
        NavigationService.closeTopOverlay()
        NavigationService.openAlertDialog("AccountDeletionEmailSentDialog", { source: store }, false)
    }

    Column {
        width: parent.width
        spacing: 0

        Item {
            width: 1
            height: 20
        }

        AppText {
            objectName: "deletionQuestion"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.accountDeletionQuestion
            textStyle: AppTheme.textScheme.body18Bold
            wrapMode: Text.Wrap
        }

        Item {
            width: 1
            height: 16
        }

        DefaultTextButtonWidget {
            objectName: "deletionYes"
            width: parent.width
            type: WidgetEnums.ButtonType.destructive
            isLoading: root.deleting
            text: Tr.settingsYes
            tapAction: () => {
                root.asked = true
                root.source.startDeleteAccount()
            }
        }

        Item {
            width: 1
            height: 14
        }

        DefaultTextButtonWidget {
            objectName: "deletionNo"
            width: parent.width
            type: WidgetEnums.ButtonType.primary
            text: Tr.settingsNo
            tapAction: () => NavigationService.closeTopOverlay()
        }
    }
}
