import QtQuick
import Tavrinor

// Asks before signing out: "Yes" closes the sheet and signs out, "No" only
// closes it. `source` is the settings store.
BaseBottomSheet {
    id: root
    objectName: "logOutConfirmationSheet"

    property SettingsStore source: null

    Column {
        width: parent.width
        spacing: 16

        Item {
            width: 1
            height: 4
        }

        AppText {
            objectName: "logOutQuestion"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.personalLogOutQuestion
            textStyle: AppTheme.textScheme.body18Bold
            wrapMode: Text.Wrap
        }

        DefaultTextButtonWidget {
            objectName: "logOutYes"
            width: parent.width
            type: WidgetEnums.ButtonType.quaternary
            text: Tr.settingsYes
            tapAction: () => {
                const store = root.source
                NavigationService.closeTopOverlay()
                store.startLogOutRequest()
            }
        }

        DefaultTextButtonWidget {
            objectName: "logOutNo"
            width: parent.width
            type: WidgetEnums.ButtonType.primary
            text: Tr.settingsNo
            tapAction: () => NavigationService.closeTopOverlay()
        }
    }
}
