import QtQuick
import Tavrinor

// The balance is below the order's total: top up (the order page's
// `topUp`, after the dialog closed) or cancel.
Rectangle {
    id: root
    objectName: "insufficientBalanceDialog"

    property var source: null
    property int overlayKey: -1

    implicitWidth: 400
    implicitHeight: column.implicitHeight
    width: 400
    radius: 14
    color: AppTheme.card

    Column {
        id: column
        width: parent.width
        padding: 20
        spacing: 12

        AppText {
            width: column.width - 40
            text: Tr.purchaseInsufficientBalance
            textStyle: AppTheme.textScheme.body16SemiBold
            color: AppTheme.white
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        DefaultTextButtonWidget {
            objectName: "topUpButton"
            width: column.width - 40
            type: WidgetEnums.ButtonType.primary
            text: Tr.purchaseTopUp
            tapAction: function() {
                const source = root.source
                NavigationService.closeTopOverlay()
                if (source && source.topUp) source.topUp()
            }
        }
        DefaultTextButtonWidget {
            objectName: "cancelButton"
            width: column.width - 40
            type: WidgetEnums.ButtonType.quaternary
            text: Tr.purchaseCancel
            tapAction: function() { NavigationService.closeTopOverlay() }
        }
    }
}
