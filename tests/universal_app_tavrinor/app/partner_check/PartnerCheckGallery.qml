import QtQuick
import Tavrinor
import TavrinorTest

// One page of the partner programme, the proxy check or the speed test in
// the page frame, 900 x 760, over stores on scripted repositories (the
// speed page over a fake of its view). `picture` names the page and state.
Item {
    id: root
    property string picture: ""

    width: 900
    height: 760

    property PartnerProgramStore partnerStore: null
    property BalanceStore balanceStore: null
    property SettingsStore settingsStore: null
    property var speedState: null

    QtObject {
        id: scope
        function get(name) {
            return name === "PartnerProgramStore" ? root.partnerStore
                 : name === "BalanceStore" ? root.balanceStore
                 : name === "SettingsStore" ? root.settingsStore : null
        }
    }

    FakeCheckSpeedScreenState { id: fakeSpeed }

    readonly property var links: ["https://tavrinor.com/?ref=1042", "https://tavrinor.com/signup?line=1042",
                                  "https://panel.tavrinor.com/?ref=1042"]
    readonly property var proxies: [
        { id: 1, ip: "203.0.113.10", countryId: "DE", ipType: "dedicated", ipVersion: "four" },
        { id: 2, ip: "203.0.113.20", countryId: "NL", ipType: "shared", ipVersion: "four" },
        { id: 3, ip: "2001:db8::30", countryId: "US", ipType: "dedicated", ipVersion: "six" }
    ]

    function setUp() {
        const p = root.picture
        if (p.startsWith("partner")) {
            root.partnerStore = PartnerCheckStores.newPartnerStore({
                links: p === "partner_no_coupons" ? [] : root.links,
                coupons: p === "partner_no_coupons" || p === "partner_create_first" ? [] : ["TAVR15", "SPRING15"],
                canCreate: p !== "partner_no_coupons",
                couponPercent: 15, totalIncome: 321.4, holdLoads: p === "partner_loading" })
            root.balanceStore = PartnerCheckStores.newBalanceStore(48.5)
            if (p === "partner_copied")
                root.partnerStore.startCopy(root.links[0])
            return pageComponents.partner
        }
        root.settingsStore = PartnerCheckStores.newSettingsStore()
        if (p.startsWith("result_check_proxy")) {
            PartnerCheckStores.fillCheckResults(root.settingsStore, [
                { host: "127.0.0.1", port: 8888, valid: true, latencyUs: 1234567, anonymity: "high", protocol: "http" },
                { host: "127.0.0.1", port: 1080, valid: true, latencyUs: 86000, anonymity: "medium", protocol: "socks" },
                { host: "127.0.0.1", port: 9, valid: false, latencyUs: 0, anonymity: "unknown", protocol: "http" }
            ])
            return pageComponents.results
        }
        if (p === "result_check_speed") {
            PartnerCheckStores.fillSpeedResults(root.settingsStore, [
                { id: 1, ip: "203.0.113.10", countryId: "DE", ping: 42, download: 87.5, upload: 64.2 },
                { id: 2, ip: "203.0.113.20", countryId: "NL", ping: 180, download: 24.1, upload: 7.9 },
                { id: 3, ip: "2001:db8::30", countryId: "US", ping: -1, download: 0, upload: 0 }
            ])
            return pageComponents.speedResults
        }
        if (p.startsWith("check_speed")) {
            fakeSpeed.setValues({ isInitProxy: p === "check_speed_loading", proxies: root.proxies,
                                  selected: p === "check_speed_selected" ? [2] : [] })
            return pageComponents.speed
        }
        if (p === "check_proxy_form")
            root.settingsStore.checkProxyController.text = "127.0.0.1:8888, 127.0.0.1:1080:user:••••••\n127.0.0.1:9"
        return pageComponents.check
    }

    QtObject {
        id: pageComponents
        property Component partner: Component { PartnerProgramScreen { routeScope: scope } }
        property Component check: Component { CheckProxyScreen { routeScope: scope } }
        property Component results: Component {
            ResultCheckProxyScreen {
                routeScope: scope
                withState: root.picture !== "result_check_proxy_details"
                Component.onCompleted: {
                    if (root.picture === "result_check_proxy_invalid")
                        Find.named(this, PartnerCheckNames.resultFilterInvalid).tapAction()
                }
            }
        }
        property Component speed: Component { CheckSpeedScreen { routeScope: scope; screenState: fakeSpeed } }
        property Component speedResults: Component { ResultCheckSpeedScreen { routeScope: scope } }
    }

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: true
        body: Loader {
            objectName: "galleryPage"
            sourceComponent: root.setUp()
        }
    }
}
