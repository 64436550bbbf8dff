import QtQuick
import Tavrinor

// "Send" above "Cancel"; neither shows a loading state.
GroupVerticalButtonsWidget {
    id: root
    objectName: "groupBottomButtons"

    property var sendAction: null
    property var cancelAction: null

    buttons: [
        { type: WidgetEnums.ButtonType.primary, text: Tr.authSend, tapAction: root.sendAction },
        { type: WidgetEnums.ButtonType.tertiary, text: Tr.authCancel, tapAction: root.cancelAction }
    ]
}
