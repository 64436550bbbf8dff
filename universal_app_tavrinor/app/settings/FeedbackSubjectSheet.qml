import QtQuick
import Tavrinor

// The feedback form's subjects (support, administration, refund,
// recommendation) and "Cancel". Choosing one sets the form's department
// and closes the menu.
ActionMenuBottomSheet {
    id: root
    objectName: "feedbackSubjectSheet"

    buttons: SettingsRows.feedbackMenu.map(row => ({
        text: row.label,
        tapAction: function () {
            DirectoryStore.changeFeedbackDepartment(row.value)
            NavigationService.closeTopOverlay()
        }
    }))
    cancelAction: function () { NavigationService.closeTopOverlay() }
}
