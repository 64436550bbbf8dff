import QtQuick
import Tavrinor

// A payment system's summary over the window: the text in a dark rounded
// box and one button that closes the sheet.
ActionMenuBottomSheet {
    id: sheet
    objectName: "paymentDescriptionSheet"

    property string text

    cancelText: Tr.balanceCancel
    cancelAction: () => NavigationService.closeTopOverlay()
    header: Rectangle {
        objectName: "paymentDescriptionBox"
        width: parent ? parent.width : 0
        height: summaryText.implicitHeight + 32
        radius: 14
        color: AppTheme.sunken

        AppText {
            id: summaryText
            objectName: "paymentDescriptionText"
            x: 16
            y: 16
            width: parent.width - 32
            text: sheet.text
            textStyle: AppTheme.textScheme.body14Regular
            color: AppTheme.muted
            wrapMode: Text.Wrap
        }
    }
}
