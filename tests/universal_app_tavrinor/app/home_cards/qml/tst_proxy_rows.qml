import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The proxy rows and their summaries with the list's row roles.
Item {
    id: stage
    width: 420
    height: 400

TestCase {
    id: testCase
    name: "ProxyRows"
    when: windowShown

    Component {
        id: detailComponent
        ProxyDetail { width: 300 }
    }
    Component {
        id: localComponent
        LocalProxyDetail { width: 300 }
    }
    Component {
        id: remoteRowComponent
        ProxyListItemWidget { width: 376 }
    }
    Component {
        id: mtRowComponent
        MtProxyListItemWidget { width: 376 }
    }

    readonly property var germany: [{ code: "DE", nameEn: "Germany" }]

    function test_aBoughtProxyFillsInWhenItsCountryArrives() {
        const detail = createTemporaryObject(detailComponent, stage, {
            countries: [],
            proxy: { ip: "203.0.113.9", countryId: "DE", ipType: "dedicated", ipVersion: "four", dateEnd: "" }
        })
        compare(detail.implicitHeight, 0)
        detail.countries = germany
        verify(detail.implicitHeight > 0)
        compare(Find.named(detail, HomeNames.proxyCountryName).text, "Germany")
        compare(Find.named(detail, HomeNames.proxyTypeBadge).text, "IPv4VIP")
        // No end date: red "0 hours".
        const badge = Find.named(detail, HomeNames.proxyTimeBadge)
        verify(badge.visible)
        compare(badge.text, ProxyRows.remoteBadge("").text)
        compare(String(badge.textColor), "#e23a3a")
        // Without the remaining time and without a byte count.
        detail.showRemainingTime = false
        verify(!Find.named(detail, HomeNames.proxyTimeBadge).visible)
        verify(!Find.named(detail, HomeNames.proxyTraffic).visible)
        detail.downloadedBytes = 0
        compare(Find.named(detail, HomeNames.proxyTrafficText).text, "0B")
    }

    function test_anOwnProxyWithoutCountryShowsTheServerMark() {
        const detail = createTemporaryObject(localComponent, stage, {
            proxy: { name: "Home", host: "192.0.2.8", protocol: "socks" }, countryCode: ""
        })
        verify(Find.named(detail, HomeNames.localProxyServerMark).visible)
        verify(!Find.named(detail, HomeNames.localProxyFlag).visible)
        compare(Find.named(detail, HomeNames.localProxyProtocol).text, "SOCKS5")
        detail.countryCode = "DE"
        verify(!Find.named(detail, HomeNames.localProxyServerMark).visible)
        verify(Find.named(detail, HomeNames.localProxyFlag).visible)
    }

    function test_theRowFrameTapsAndMarks() {
        let taps = 0
        let menus = 0
        const row = createTemporaryObject(remoteRowComponent, stage, {
            showSelection: true, tapAction: () => taps += 1, menuAction: () => menus += 1,
            proxy: { proxyId: 1, ip: "203.0.113.9", countryId: "DE", ipType: "shared", ipVersion: "four" }
        })
        verify(Find.named(row, HomeNames.proxyRowMenu).visible)
        verify(!Find.named(row, HomeNames.proxyRowCheckmark).visible)
        mouseClick(Find.named(row, HomeNames.proxyRowMenu))
        mouseClick(row, 10, row.height / 2)
        mouseClick(Find.named(row, HomeNames.proxyRowSelect))
        compare(menus, 1)
        compare(taps, 2)

        // Without the selection control: a checkmark on a selected row, no menu.
        const bulk = createTemporaryObject(remoteRowComponent, stage, {
            selected: true, proxy: { proxyId: 2, ip: "203.0.113.10", countryId: "DE" }
        })
        verify(Find.named(bulk, HomeNames.proxyRowCheckmark).visible)
        verify(!Find.named(bulk, HomeNames.proxyRowMenu).visible)
        verify(!Find.named(bulk, HomeNames.proxyRowSelect).visible)
        // Today's traffic of a proxy the backend reported nothing for.
        compare(Find.named(bulk, HomeNames.proxyTrafficText).text, "0B")
    }

    function test_anMtProxyOfAnUnknownCountryShowsItsCode() {
        const row = createTemporaryObject(mtRowComponent, stage, {
            proxy: { proxyId: 3, ip: "198.51.100.3", port: 443, countryId: "xk", endDate: "" }
        })
        compare(Find.named(row, HomeNames.mtProxyCountryName).text, "XK")
        compare(Find.named(row, HomeNames.mtProxyAddress).text, "198.51.100.3:443")
        compare(Find.named(row, HomeNames.mtProxyTimeBadge).text, ProxyRows.mtProxyBadge("").text)
        verify(!Find.named(row, HomeNames.proxyRowSelect).visible)
        verify(!Find.named(row, HomeNames.proxyRowMenu).visible)
    }
}
}
