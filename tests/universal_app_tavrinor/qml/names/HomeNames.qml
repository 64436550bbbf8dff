pragma Singleton
import QtQml

// The objectNames that the QML tests of the home page's cards and proxy rows
// look for (`Find.named(item, HomeNames.actionLabel)`): one list, so a renamed
// item is renamed here once.
QtObject {
    readonly property string actionLabel: "actionLabel"
    readonly property string currentLocalProxy: "currentLocalProxy"
    readonly property string currentProxyAction: "currentProxyAction"
    readonly property string currentProxyAddProxy: "currentProxyAddProxy"
    readonly property string currentProxyContent: "currentProxyContent"
    readonly property string currentProxyLoading: "currentProxyLoading"
    readonly property string currentProxySummary: "currentProxySummary"
    readonly property string currentProxyTimeLeft: "currentProxyTimeLeft"
    readonly property string latencyTestButton: "latencyTestButton"
    readonly property string latencyTestSpinner: "latencyTestSpinner"
    readonly property string localProxyFlag: "localProxyFlag"
    readonly property string localProxyProtocol: "localProxyProtocol"
    readonly property string localProxyServerMark: "localProxyServerMark"
    readonly property string mtProxyAddress: "mtProxyAddress"
    readonly property string mtProxyCountryName: "mtProxyCountryName"
    readonly property string mtProxyTimeBadge: "mtProxyTimeBadge"
    readonly property string protocolCell_HTTP: "protocolCell_HTTP"
    readonly property string protocolCell_SOCKS5: "protocolCell_SOCKS5"
    readonly property string protocolLatency: "protocolLatency"
    readonly property string protocolPicker: "protocolPicker"
    readonly property string proxyCountryName: "proxyCountryName"
    readonly property string proxyListItemDetail: "proxyListItemDetail"
    readonly property string proxyRowCheckmark: "proxyRowCheckmark"
    readonly property string proxyRowMenu: "proxyRowMenu"
    readonly property string proxyRowSelect: "proxyRowSelect"
    readonly property string proxyTimeBadge: "proxyTimeBadge"
    readonly property string proxyTraffic: "proxyTraffic"
    readonly property string proxyTrafficText: "proxyTrafficText"
    readonly property string proxyTypeBadge: "proxyTypeBadge"
    readonly property string statusSpeed: "statusSpeed"
    readonly property string statusText: "statusText"
}
