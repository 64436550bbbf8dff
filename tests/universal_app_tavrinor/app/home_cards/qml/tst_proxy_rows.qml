import QtQuick
import QtTest
import Tavrinor

// The proxy rows and their summaries over the proxy lists' row roles.
Item {
    id: stage
    width: 420
    height: 400

TestCase {
    id: testCase
    name: "ProxyRows"
    when: windowShown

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
    Component {
        id: sourceComponent
        ListModel {}
    }
    Component {
        id: rowsComponent
        ProxyRowsModel {}
    }
    Component {
        id: viewComponent
        ListView { width: 376; height: 400 }
    }

    readonly property var germany: [{ code: "DE", nameEn: "Germany" }]

    // A list of `delegate`s over the rows `values` as a proxy list's model
    // shows them, with the countries `countries`.
    function listOf(delegate, values, countries) {
        const source = createTemporaryObject(sourceComponent, stage)
        for (let i = 0; i < values.length; ++i)
            source.append(values[i])
        const rows = createTemporaryObject(rowsComponent, stage, { sourceModel: source, countries: countries })
        const view = createTemporaryObject(viewComponent, stage, { model: rows, delegate: delegate })
        view.forceLayout()
        return { rows: rows, view: view }
    }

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
        const list = listOf(remoteRowComponent, [
            { proxyId: 1, ip: "203.0.113.9", countryId: "DE", ipType: "dedicated", ipVersion: "four", dateEnd: "" }
        ], [])
        const row = list.view.itemAtIndex(0)
        const detail = findNamed(row, "proxyListItemDetail")
        compare(detail.implicitHeight, 0)
        list.rows.countries = germany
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
        row.showTraffic = false
        verify(!findNamed(detail, "proxyTraffic").visible)
        // Today's traffic of a proxy the backend reported nothing for.
        row.showTraffic = true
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

    // The roles of a bought proxy's row, as its list gives them.
    function remoteRow(values) {
        return Object.assign({ ip: "203.0.113.9", countryId: "DE", countryName: "Germany", typeLabel: "IPv4",
                               badge: ProxyRows.remoteBadge(""), todaysTraffic: 0 }, values)
    }

    function test_theRowFrameTapsAndMarks() {
        let taps = 0
        let menus = 0
        const row = createTemporaryObject(remoteRowComponent, stage, remoteRow({
            showSelection: true, tapAction: () => taps += 1, menuAction: () => menus += 1
        }))
        verify(findNamed(row, "proxyRowMenu").visible)
        verify(!findNamed(row, "proxyRowCheckmark").visible)
        mouseClick(findNamed(row, "proxyRowMenu"))
        mouseClick(row, 10, row.height / 2)
        mouseClick(findNamed(row, "proxyRowSelect"))
        compare(menus, 1)
        compare(taps, 2)

        // Without the selection control: a checkmark on a selected row, no menu.
        const bulk = createTemporaryObject(remoteRowComponent, stage, remoteRow({
            selected: true, ip: "203.0.113.10"
        }))
        verify(findNamed(bulk, "proxyRowCheckmark").visible)
        verify(!findNamed(bulk, "proxyRowMenu").visible)
        verify(!findNamed(bulk, "proxyRowSelect").visible)
        compare(findNamed(bulk, "proxyTrafficText").text, "0B")
    }

    function test_anMtProxyOfAnUnknownCountryShowsItsCode() {
        const list = listOf(mtRowComponent, [
            { proxyId: 3, ip: "198.51.100.3", port: 443, countryId: "xk", endDate: "" }
        ], germany)
        const row = list.view.itemAtIndex(0)
        compare(findNamed(row, "mtProxyCountryName").text, "XK")
        compare(findNamed(row, "mtProxyAddress").text, "198.51.100.3:443")
        compare(findNamed(row, "mtProxyTimeBadge").text, ProxyRows.mtProxyBadge("").text)
        verify(!findNamed(row, "proxyRowSelect").visible)
        verify(!findNamed(row, "proxyRowMenu").visible)
    }

    // A row built before the directory's countries loaded shows the code,
    // then the country's name once the list holds it.
    function test_anMtProxyRowShowsItsCountryOnceTheCountriesArrive() {
        const countries = createTemporaryObject(sourceComponent, stage)
        const list = listOf(mtRowComponent, [
            { proxyId: 3, ip: "198.51.100.3", port: 443, countryId: "de", endDate: "" }
        ], countries)
        const row = list.view.itemAtIndex(0)
        compare(findNamed(row, "mtProxyCountryName").text, "DE")
        countries.append({ code: "fr", nameEn: "France" })
        compare(findNamed(row, "mtProxyCountryName").text, "DE")
        countries.append({ code: "de", nameEn: "Germany" })
        compare(findNamed(row, "mtProxyCountryName").text, "Germany")
        verify(list.view.itemAtIndex(0) === row, "the row changed in place")
    }
}
}
