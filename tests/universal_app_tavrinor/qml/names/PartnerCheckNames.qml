pragma Singleton
import QtQml

// The objectNames that the QML tests of the partner page, the proxy check
// and the speed test look for: one list, so a renamed item is renamed here once.
QtObject {
    readonly property string partnerBalanceText: "partnerBalanceText"
    readonly property string partnerContent: "partnerContent"
    readonly property string partnerCoupon: "partnerCoupon"
    readonly property string partnerCouponText: "partnerCouponText"
    readonly property string partnerFieldAdd: "partnerFieldAdd"
    readonly property string partnerFieldCopy: "partnerFieldCopy"
    readonly property string partnerFieldText: "partnerFieldText"
    readonly property string partnerHint: "partnerHint"
    readonly property string partnerIncomeText: "partnerIncomeText"
    readonly property string partnerLink: "partnerLink"
    readonly property string partnerSpinner: "partnerSpinner"
    readonly property string checkProxyField: "checkProxyField"
    readonly property string checkProxySend: "checkProxySend"
    readonly property string resultFilterSwitch: "resultFilterSwitch"
    readonly property string resultFilterValid: "resultFilterValid"
    readonly property string resultFilterAll: "resultFilterAll"
    readonly property string resultFilterInvalid: "resultFilterInvalid"
    readonly property string resultCheckProxyList: "resultCheckProxyList"
    readonly property string resultCheckProxyAppBar: "resultCheckProxyAppBar"
    readonly property string resultHost: "resultHost"
    readonly property string resultProtocolChip: "resultProtocolChip"
    readonly property string resultCheckTime: "resultCheckTime"
    readonly property string resultInvalid: "resultInvalid"
    readonly property string checkSpeedShimmer: "checkSpeedShimmer"
    readonly property string checkSpeedContent: "checkSpeedContent"
    readonly property string checkSpeedList: "checkSpeedList"
    readonly property string checkSpeedStart: "checkSpeedStart"
    readonly property string speedPingValue: "speedPingValue"
    readonly property string speedDownloadValue: "speedDownloadValue"
    readonly property string speedUploadValue: "speedUploadValue"
}
