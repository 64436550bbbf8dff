import QtQuick
import Tavrinor

// The methods of the chosen payment system: the system's tile, a search by
// name, the methods (the matches while there is a search text) and "Pay"
// once a method is chosen. A pop (back) resets the method and the search; a
// tab switch or another page keeps them.
RoutePage {
    id: page
    objectName: "paymentMethodsScreen"

    readonly property BalanceStore store: routeScope ? routeScope.get("BalanceStore") : null

    onPopped: {
        if (page.store)
            page.store.methodsPagePopped()
    }

    CustomAppBar {
        id: bar
        objectName: "paymentMethodsBar"
        width: parent.width
        title: ({ text: "" })
        leading: ({ iconPath: "assets/icons/arrowleft.svg", text: Tr.balanceBack,
                    tapAction: function () { NavigationService.pop() } })
    }

    Column {
        id: head
        anchors.top: bar.bottom
        width: Math.min(parent.width - 40, 560)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16

        PaymentSystemWidget {
            objectName: "chosenPaymentSystem"
            width: parent.width
            system: page.store ? page.store.paymentSystemRow : ({})
        }
        SearchTextField {
            objectName: "paymentMethodSearch"
            width: parent.width
            controller: page.store ? page.store.searchController : null
            hintText: Tr.balanceFindPaymentSystem
            changeAction: text => page.store.changeSearchText(text)
            clearAction: () => page.store.clearSearch()
        }
        Item { width: 1; height: 0 }
    }

    CustomScrollBar {
        anchors.top: head.bottom
        anchors.bottom: payButton.visible ? payButton.top : parent.bottom
        anchors.bottomMargin: payButton.visible ? 12 : 0
        width: head.width
        anchors.horizontalCenter: parent.horizontalCenter
        flickable: methods

        ListView {
            id: methods
            objectName: "paymentMethodsList"
            anchors.fill: parent
            clip: true
            spacing: 4
            boundsBehavior: Flickable.StopAtBounds
            model: page.store ? page.store.shownPaymentMethods : null
            delegate: PaymentMethosWidget {
                required property int index
                required property var model
                width: ListView.view.width
                method: model
                selected: page.store !== null && model.methodId === page.store.paymentMethodId
                tapAction: () => page.store.changePaymentMethodAt(index)
            }
        }
    }

    DefaultTextButtonWidget {
        id: payButton
        objectName: "payButton"
        visible: page.store !== null && page.store.paymentMethodId !== 0
        width: head.width
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        type: WidgetEnums.ButtonType.primary
        text: Tr.balancePay
        isLoading: page.store !== null && page.store.isLoadingPayment
        tapAction: () => page.store.startPayment()
    }
}
