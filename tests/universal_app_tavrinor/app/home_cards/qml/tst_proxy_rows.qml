import QtQuick
import QtTest
import Tavrinor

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

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function test_aBoughtProxyFillsInWhenItsCountryArrives() {
        const detail = createTemporaryObject(detailComponent, stage, {
            countries: [],
            proxy: { ip: "203.0.113.9", countryId: "DE", ipType: "dedicated", ipVersion: "four", dateEnd: "" }
        })
        compare(detail.implicitHeight, 0)
        detail.countries = germany
        verify(detail.implicitHeight > 0)
        compare(findNamed(detail, "proxyCountryName").text, "Germany")
        compare(findNamed(detail, "proxyTypeBadge").text, "IPv4VIP")
        // No end date: red "0 hours".
        const badge = findNamed(detail, "proxyTimeBadge")
        verify(badge.visible)
        compare(badge.text, ProxyRows.remoteBadge("").text)
        compare(String(badge.textColor), "#e23a3a")
        // Without the remaining time and without a byte count.
        detail.showRemainingTime = false
        verify(!findNamed(detail, "proxyTimeBadge").visible)
        verify(!findNamed(detail, "proxyTraffic").visible)
        detail.downloadedBytes = 0
        compare(findNamed(detail, "proxyTrafficText").text, "0B")
    }

    function test_anOwnProxyWithoutCountryShowsTheServerMark() {
        const detail = createTemporaryObject(localComponent, stage, {
            proxy: { name: "Home", host: "192.0.2.8", protocol: "socks" }, countryCode: ""
        })
        verify(findNamed(detail, "localProxyServerMark").visible)
        verify(!findNamed(detail, "localProxyFlag").visible)
        compare(findNamed(detail, "localProxyProtocol").text, "SOCKS5")
        detail.countryCode = "DE"
        verify(!findNamed(detail, "localProxyServerMark").visible)
        verify(findNamed(detail, "localProxyFlag").visible)
    }

    function test_theRowFrameTapsAndMarks() {
        let taps = 0
        let menus = 0
        const row = createTemporaryObject(remoteRowComponent, stage, {
            showSelection: true, tapAction: () => taps += 1, menuAction: () => menus += 1,
            proxy: { proxyId: 1, ip: "203.0.113.9", countryId: "DE", ipType: "shared", ipVersion: "four" }
        })
        verify(findNamed(row, "proxyRowMenu").visible)
        verify(!findNamed(row, "proxyRowCheckmark").visible)
        mouseClick(findNamed(row, "proxyRowMenu"))
        mouseClick(row, 10, row.height / 2)
        mouseClick(findNamed(row, "proxyRowSelect"))
        compare(menus, 1)
        compare(taps, 2)

        // Without the selection control: a checkmark on a selected row, no menu.
        const bulk = createTemporaryObject(remoteRowComponent, stage, {
            selected: true, proxy: { proxyId: 2, ip: "203.0.113.10", countryId: "DE" }
        })
        verify(findNamed(bulk, "proxyRowCheckmark").visible)
        verify(!findNamed(bulk, "proxyRowMenu").visible)
        verify(!findNamed(bulk, "proxyRowSelect").visible)
        // Today's traffic of a proxy the backend reported nothing for.
        compare(findNamed(bulk, "proxyTrafficText").text, "0B")
    }

    function test_anMtProxyOfAnUnknownCountryShowsItsCode() {
        const row = createTemporaryObject(mtRowComponent, stage, {
            proxy: { proxyId: 3, ip: "198.51.100.3", port: 443, countryId: "xk", endDate: "" }
        })
        compare(findNamed(row, "mtProxyCountryName").text, "XK")
        compare(findNamed(row, "mtProxyAddress").text, "198.51.100.3:443")
        compare(findNamed(row, "mtProxyTimeBadge").text, ProxyRows.mtProxyBadge("").text)
        verify(!findNamed(row, "proxyRowSelect").visible)
        verify(!findNamed(row, "proxyRowMenu").visible)
    }
}
}
