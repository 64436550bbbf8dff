import QtQuick
import Tavrinor

// The order form of the selected subscription type: country, period,
// quantity, type, price per unit and coupon, then the total with its
// button. A spinner while there is no price list. Popping the page clears
// the form's countries and coupon; a tab switch keeps them.
RoutePage {
    id: page
    objectName: "createOrderScreen"

    readonly property SubscriptionsStore store: routeScope ? routeScope.get("SubscriptionsStore") : null
    readonly property BalanceStore balanceStore: routeScope ? routeScope.get("BalanceStore") : null
    readonly property SettingsStore settingsStore: routeScope ? routeScope.get("SettingsStore") : null
    readonly property bool hasList: !!store && store.subscriptionsList.count > 0
    readonly property int type: store ? store.selectedType : -1
    readonly property bool isMtProxy: type === 3
    readonly property int minimum: store ? store.selectedQuantityMinimum : 1
    readonly property double amountBeforeCoupon: !store ? 0
        : store.isCouponApply ? store.couponInitialAmount : store.selectedAmount
    readonly property double total: !store ? 0 : store.isCouponApply ? store.couponAmount : store.selectedAmount

    onPopped: if (store) store.clearDataOrder()
    onHasListChanged: if (store) store.ensureInitialized()
    Component.onCompleted: if (store) store.ensureInitialized()

    // The button: the coupon while one is typed; else the balance decides
    // between the order and the top-up dialog (read at the tap).
    function buttonAction() {
        if (store.couponText.length > 0) {
            store.startApplyCoupon()
            return
        }
        const balance = balanceStore ? balanceStore.balance : 0
        if (PurchaseRules.isBalanceBelowTotal(balance, total)) {
            NavigationService.openAlertDialog("InsufficientBalanceDialog", { source: page }, true)
            return
        }
        store.startBuyProxy()
    }
    // The dialog's "Top up", after it has closed itself.
    function topUp() {
        if (settingsStore) settingsStore.clearSelectedPersonalBlock()
        if (store) store.openPayment()
    }

    LoadingIndicator {
        objectName: "createOrderLoading"
        anchors.centerIn: parent
        visible: !page.hasList
        size: 32
    }

    SubscriptionDetailsWidget {
        objectName: "createOrderPanel"
        visible: page.hasList
        anchors.fill: parent
        anchors.margins: 10
        formType: page.type

        Flickable {
            id: form
            objectName: "createOrderForm"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: totalBar.top
            anchors.topMargin: 16
            contentHeight: rows.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows
                x: 20
                width: form.width - 40

                FormRow {
                    objectName: "countryRow"
                    width: rows.width
                    title: Tr.purchaseCountry
                    tapAction: function() {
                        NavigationService.pushNested(page.matchedLocation, "/countries", "/subsriptions")
                    }
                    valueComponent: Row {
                        spacing: 8
                        CountryNameWithFlagWidget {
                            objectName: "chosenCountry"
                            visible: !!page.store && page.store.selectedCountry !== ""
                            code: page.store ? page.store.selectedCountry : ""
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        ImageIcon {
                            path: "assets/icons/arrowRigth.svg"
                            size: 16
                            color: AppTheme.muted
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
                Divider { width: rows.width }
                FormRow {
                    objectName: "periodRow"
                    width: rows.width
                    title: Tr.purchasePeriod
                    value: Tr.purchaseDays
                    ChipRow {
                        objectName: "periodChips"
                        width: rows.width
                        values: page.store ? page.store.selectedPeriods : []
                        chosen: page.store ? page.store.selectedPeriod : 0
                        selectAction: function(days) { page.store.changePeriod(days) }
                    }
                }
                Divider { width: rows.width }
                QuantitySelectorWidget {
                    width: rows.width
                    store: page.store
                    minimum: page.minimum
                    maximum: page.store ? page.store.selectedMaxQuantity : 0
                    options: page.store ? page.store.selectedQuantityOptions : []
                }
                Divider { width: rows.width }
                FormRow {
                    objectName: "typeRow"
                    width: rows.width
                    title: Tr.purchaseType
                    value: page.isMtProxy ? Tr.subscriptionNameMtproxy
                        : ProxyRows.protocolLabel("http") + " / " + ProxyRows.protocolLabel("socks")
                }
                Divider { width: rows.width }
                PriceWidget {
                    width: rows.width
                    price: page.store ? page.store.selectedPricePerUnit : ""
                }
                Divider { width: rows.width }
                CouponWidget {
                    width: rows.width
                    store: page.store
                }
            }
        }

        Column {
            id: totalBar
            objectName: "totalBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            spacing: 12

            Item {
                width: totalBar.width
                height: 28
                AppText {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.purchaseTotalAmount
                    textStyle: AppTheme.textScheme.body16SemiBold
                    color: AppTheme.white
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    AppText {
                        objectName: "amountBeforeCoupon"
                        visible: !!page.store && page.store.isCouponApply && page.amountBeforeCoupon !== 0
                        text: PurchaseRules.amountText(page.amountBeforeCoupon)
                        font.strikeout: true
                        textStyle: AppTheme.textScheme.body14Regular
                        color: AppTheme.secondaryText
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    AppText {
                        objectName: "totalAmount"
                        text: PurchaseRules.amountText(page.total)
                        textStyle: AppTheme.textScheme.body18Bold
                        color: AppTheme.white
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            BaseButton {
                id: button
                objectName: "buyButton"
                readonly property bool isCoupon: !!page.store && page.store.couponText.length > 0
                readonly property string label: isCoupon ? Tr.purchaseApplyCoupon : Tr.purchaseBuyProxy
                width: totalBar.width
                type: isCoupon ? WidgetEnums.ButtonType.green : WidgetEnums.ButtonType.primary
                // Nothing to pay, nothing to buy nor to price a coupon for.
                isDisabled: !(page.store && page.store.hasSelectedAmount)
                isLoading: !!page.store && (page.store.isLoadingBuyProxy
                                            || (page.isMtProxy && page.store.isLoadingMtProxyAmount))
                tapAction: function() { page.buttonAction() }
                contentComponent: AppText {
                    text: button.label
                    textStyle: AppTheme.textScheme.body16SemiBold
                    color: button.foregroundColor
                }
            }
        }
    }
}
