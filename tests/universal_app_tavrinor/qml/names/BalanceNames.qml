pragma Singleton
import QtQml

// The objectNames that the QML tests of the balance and payment pages look
// for (`Find.named(item, BalanceNames.payButton)`).
QtObject {
    readonly property string amountField: "amountField"
    readonly property string chosenPaymentSystem: "chosenPaymentSystem"
    readonly property string noOperationsNotice: "noOperationsNotice"
    readonly property string noOperationsText: "noOperationsText"
    readonly property string noOperationsTitle: "noOperationsTitle"
    readonly property string operationAmount: "operationAmount"
    readonly property string operationDate: "operationDate"
    readonly property string operationOrder: "operationOrder"
    readonly property string operationsListWidget: "operationsListWidget"
    readonly property string payButton: "payButton"
    readonly property string paymentMethodInfo: "paymentMethodInfo"
    readonly property string paymentMethodSearch: "paymentMethodSearch"
    readonly property string paymentMethodTip: "paymentMethodTip"
    readonly property string paymentMethodsList: "paymentMethodsList"
    readonly property string paymentSystemInfo: "paymentSystemInfo"
    readonly property string paymentSystemsList: "paymentSystemsList"
    readonly property string paymentSystemWidget: "paymentSystemWidget"
}
