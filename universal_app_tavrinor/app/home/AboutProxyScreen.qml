import QtQuick
import Tavrinor

// Everything about one bought proxy, in the panel: its data with copy
// actions, the check, the dates with the automatic renewal, the allowed IPs
// and the tags with an editor each. It shows the proxy store's detail proxy
// and follows every change of it.
RoutePage {
    id: page
    objectName: "aboutProxyScreen"
    required property var backCallback
    required property bool inPanel

    readonly property ProxyStore store: routeScope ? routeScope.get("ProxyStore") : null
    readonly property SettingsStore settingsStore: routeScope ? routeScope.get("SettingsStore") : null
    readonly property var proxy: store ? store.detailProxy : null

    // Also the period sheet's source (its property map drops functions).
    readonly property alias detailView: view

    ProxyDetailView {
        id: view
        proxyStore: page.store
    }

    CheckProxyController {
        id: checker
        proxyStore: page.store
        settingsStore: page.settingsStore
        pageShown: page.visible
    }

    ProxyChipsSource {
        id: accessIpsSource
        kind: ProxyChipKind.ProxyChipKind.accessIps
        proxyStore: page.store
        settingsStore: page.settingsStore
    }

    ProxyChipsSource {
        id: tagsSource
        kind: ProxyChipKind.ProxyChipKind.tags
        proxyStore: page.store
        settingsStore: page.settingsStore
    }

    // Laid out as on a phone, over the whole window, with the proxy's period.
    function openPeriodSheet() {
        NavigationService.openBottomSheet("PeriodMenuWidget", {
            source: view,
            isDesktop: false,
            currentPeriod: page.proxy ? page.proxy.autoRenewal : -1
        })
    }

    function openChipsEditor(source) {
        NavigationService.openBottomSheet("EditProxyChipsWidget", { source: source })
    }

    LiquidGlassWidget {
        anchors.fill: parent

        CustomAppBar {
            id: appBar
            objectName: "aboutProxyAppBar"
            width: parent.width
            windowWidth: width
            horizontalPadding: page.inPanel ? 16 : 28
            title: ({ text: Tr.aboutProxyTitle })
            leading: ({
                iconPath: "assets/icons/arrowleft.svg",
                text: Tr.proxyPagesMyProxies,
                tapAction: function () { page.backCallback() }
            })
        }

        Flickable {
            objectName: "aboutProxyBody"
            anchors.top: appBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentHeight: body.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: body
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 0

                AppText {
                    text: Tr.aboutProxyDetails
                    textStyle: AppTheme.textScheme.body18Bold
                }
                Item { width: 1; height: 12 }

                Repeater {
                    objectName: "detailRows"
                    model: page.proxy ? [
                        { name: "orderId", label: Tr.aboutProxyOrderId, value: String(page.proxy.orderId), copy: false },
                        { name: "country", label: Tr.aboutProxyCountry, value: "", country: page.proxy.countryId, copy: false },
                        { name: "version", label: Tr.aboutProxyVersion, value: view.version, copy: false },
                        { name: "ip", label: Tr.aboutProxyIp, value: page.proxy.ip, copy: true },
                        { name: "port", label: Tr.aboutProxyPort, value: view.port, copy: true },
                        { name: "login", label: Tr.aboutProxyLogin, value: page.proxy.username, copy: true },
                        { name: "password", label: Tr.aboutProxyPassword, value: page.proxy.password, copy: true },
                        { name: "type", label: Tr.aboutProxyType, value: view.typeText, copy: false }
                    ] : []

                    Column {
                        required property var modelData
                        required property int index
                        width: body.width
                        Divider { visible: index > 0 }
                        ProxyDetailRow {
                            objectName: "detailRow_" + modelData.name
                            width: parent.width
                            label: modelData.label
                            value: modelData.value
                            countryCode: modelData.country || ""
                            copyAction: modelData.copy ? function () { view.copy(modelData.value) } : null
                        }
                    }
                }

                Item { width: 1; height: 16 }
                DefaultTextButtonWidget {
                    objectName: "checkProxyButton"
                    width: parent.width
                    type: WidgetEnums.ButtonType.secondary
                    text: Tr.aboutProxyCheck
                    isLoading: page.settingsStore ? page.settingsStore.isLoadingCheckProxy : false
                    tapAction: isLoading ? null : function () { checker.check() }
                }

                Item { width: 1; height: 24 }
                AppText {
                    text: Tr.aboutProxyDate
                    textStyle: AppTheme.textScheme.body18Bold
                }
                Item { width: 1; height: 12 }

                Repeater {
                    objectName: "dateRows"
                    model: page.proxy ? [
                        { name: "blockedUntil", label: Tr.aboutProxyBlockedUntil, value: view.blockedUntil, shown: view.blockedUntil !== "", red: true },
                        { name: "dateStart", label: Tr.aboutProxyOrderFrom, value: view.dateStart, shown: true, red: false },
                        { name: "dateEnd", label: Tr.aboutProxyEndDate, value: view.dateEnd, shown: true, red: false },
                        { name: "remaining", label: Tr.aboutProxyRemaining, value: view.remaining, shown: true, red: false }
                    ].filter(row => row.shown) : []

                    Column {
                        required property var modelData
                        required property int index
                        width: body.width
                        Divider { visible: index > 0 }
                        ProxyDetailRow {
                            objectName: "detailRow_" + modelData.name
                            width: parent.width
                            label: modelData.label
                            labelColor: modelData.red ? AppTheme.destructive : AppTheme.secondaryText
                            value: modelData.value
                        }
                    }
                }
                Divider {}
                ProxyDetailRow {
                    objectName: "detailRow_autoRenewal"
                    width: parent.width
                    label: Tr.aboutProxyAutoRenewal
                    value: view.autoRenewalText
                    valueColor: view.autoRenewalDisabled ? AppTheme.secondaryText : AppTheme.white
                    rowTapAction: function () { page.openPeriodSheet() }
                }

                Item { width: 1; height: 24 }
                ProxyChipsBlock {
                    objectName: "accessIpsBlock"
                    width: parent.width
                    title: Tr.aboutProxyAllowedIps
                    chips: page.proxy ? page.proxy.accessIps.map(ip => ({ value: ip.value,
                                                                           background: AppTheme.raised,
                                                                           foreground: AppTheme.white })) : []
                    editAction: function () { page.openChipsEditor(accessIpsSource) }
                }
                Item { width: 1; height: 20 }
                ProxyChipsBlock {
                    objectName: "tagsBlock"
                    width: parent.width
                    title: Tr.aboutProxyTags
                    chips: view.tagChips
                    editAction: function () { page.openChipsEditor(tagsSource) }
                }
            }
        }
    }
}
