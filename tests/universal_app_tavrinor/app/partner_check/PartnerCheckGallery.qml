import QtQuick
import Tavrinor
import TavrinorTest

// One page of the partner programme, the proxy check or the speed test in
// the page frame, 900 x 760, over stores on scripted repositories (the
// speed page over a fake of its view). `picture` names the page and the
// state it starts in; the screenshot test clicks on from there.
Item {
    id: root
    property string picture: ""

    width: 900
    // The speed results' three cards need more room than a page.
    height: picture === "result_check_speed" ? 1000 : 760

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

    // A load held for "partner_loading" ends with the picture.
    Component.onDestruction: PartnerCheckStores.releasePartnerLoads()

    readonly property var links: ["https://tavrinor.com/?ref=1042", "https://tavrinor.com/signup?line=1042",
                                  "https://panel.tavrinor.com/?ref=1042"]
    // Twelve days and a few hours left.
    readonly property string dateEnd: new Date(Date.now() + (12 * 24 + 5) * 3600 * 1000).toISOString()
    readonly property var proxies: [
        { id: 1, ip: "203.0.113.10", countryId: "DE", ipType: "dedicated", ipVersion: "four", dateEnd: root.dateEnd },
        { id: 2, ip: "203.0.113.20", countryId: "NL", ipType: "shared", ipVersion: "four", dateEnd: root.dateEnd },
        { id: 3, ip: "2001:db8::30", countryId: "US", ipType: "dedicated", ipVersion: "six", dateEnd: root.dateEnd }
    ]

    function measured(id, ip, countryId, ipType, ipVersion, ping, download, upload) {
        return { id: id, ip: ip, countryId: countryId, ipType: ipType, ipVersion: ipVersion, dateEnd: root.dateEnd,
                 ping: ping, download: download, upload: upload }
    }

    function setUp() {
        const p = root.picture
        if (p.startsWith("partner")) {
            root.partnerStore = PartnerCheckStores.newPartnerStore({
                links: root.links,
                coupons: p === "partner_no_coupons" || p === "partner_create_first" ? [] : ["TAVR15", "SPRING15"],
                canCreate: p !== "partner_no_coupons",
                couponPercent: 15, totalIncome: 321.4, holdLoads: p === "partner_loading" })
            root.balanceStore = PartnerCheckStores.newBalanceStore(48.5)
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
        if (p === "result_check_speed_unmeasured") {
            // A proxy the test cannot measure (its ping unknown) beside a slow one.
            PartnerCheckStores.fillSpeedResults(root.settingsStore, [
                root.measured(4, "2001:db8::30", "US", "dedicated", "six", -1, 0, 0),
                root.measured(3, "203.0.113.30", "US", "dedicated", "four", 301, 9.99, 4.99)
            ])
            return pageComponents.speedResults
        }
        if (p === "result_check_speed") {
            // Good, normal and bad, a row each.
            PartnerCheckStores.fillSpeedResults(root.settingsStore, [
                root.measured(1, "203.0.113.10", "DE", "dedicated", "four", 42, 87.5, 64.2),
                root.measured(2, "203.0.113.20", "NL", "shared", "four", 180, 24.1, 7.9),
                root.measured(3, "203.0.113.30", "US", "dedicated", "four", 420, 4.2, 1.3)
            ])
            return pageComponents.speedResults
        }
        if (p.startsWith("check_speed")) {
            fakeSpeed.setValues({ isInitProxy: p === "check_speed_loading", proxies: root.proxies,
                                  selected: p === "check_speed_testing" ? [1, 3] : [],
                                  isLoading: p === "check_speed_testing" })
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
