import QtQuick
import Tavrinor

// The top-up page: the amount in dollars and the payment systems. A tile
// goes on to the system's methods once an amount is typed. A pop (back)
// clears the amount; a tab switch or another page keeps it.
RoutePage {
    id: page
    objectName: "paymentScreen"

    readonly property BalanceStore store: routeScope ? routeScope.get("BalanceStore") : null

    onPopped: {
        if (page.store)
            page.store.topUpPagePopped()
    }

    Column {
        id: head
        width: Math.min(parent.width - 40, 560)
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        spacing: 0

        AppText {
            objectName: "topUpAmountTitle"
            text: Tr.balanceTopUpAmount
            textStyle: AppTheme.textScheme.body16SemiBold
            color: AppTheme.white
        }
        Item { width: 1; height: 10 }
        DefaultTextField {
            objectName: "amountField"
            width: parent.width
            controller: page.store ? page.store.amountController : null
            maxLines: 1
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            unfocusOnTapOutside: true
            inputFormatters: [TextInputFormatter { leadingMatch: "^[0-9]*[.,]?[0-9]*" }]
            prefixComponent: AppText {
                objectName: "amountPrefix"
                text: "$"
                textStyle: AppTheme.textScheme.body14Regular
                color: AppTheme.muted
            }
        }
        Item { width: 1; height: 15 }
        AppText {
            objectName: "paymentSystemsTitle"
            text: Tr.balancePaymentSystems
            textStyle: AppTheme.textScheme.body16SemiBold
            color: AppTheme.white
        }
        Item { width: 1; height: 14 }
    }

    CustomScrollBar {
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        width: head.width
        anchors.horizontalCenter: parent.horizontalCenter
        flickable: systems

        ListView {
            id: systems
            objectName: "paymentSystemsList"
            anchors.fill: parent
            clip: true
            spacing: 20
            bottomMargin: 24
            boundsBehavior: Flickable.StopAtBounds
            model: page.store ? page.store.paymentMethodsList : null
            delegate: PaymentSystemWidget {
                required property int index
                required property var model
                width: ListView.view.width
                system: model
                tapAction: () => page.store.openPaymentSystemAt(index, page.matchedLocation)
                infoAction: text => Adaptive.showAdaptivePanelBottomSheet("PaymentDescriptionSheet", { text: text })
            }
        }
    }
}
