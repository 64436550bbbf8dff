import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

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


    function test_aBoughtProxyFillsInWhenItsCountryArrives() {
        const list = listOf(remoteRowComponent, [
            { proxyId: 1, ip: "203.0.113.9", countryId: "DE", ipType: "dedicated", ipVersion: "four", dateEnd: "" }
        ], [])
        const row = list.view.itemAtIndex(0)
        const detail = Find.named(row, HomeNames.proxyListItemDetail)
        compare(detail.implicitHeight, 0)
        list.rows.countries = germany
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
        row.showTraffic = false
        verify(!Find.named(detail, HomeNames.proxyTraffic).visible)
        // Today's traffic of a proxy the backend reported nothing for.
        row.showTraffic = true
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
        verify(Find.named(row, HomeNames.proxyRowMenu).visible)
        verify(!Find.named(row, HomeNames.proxyRowCheckmark).visible)
        mouseClick(Find.named(row, HomeNames.proxyRowMenu))
        mouseClick(row, 10, row.height / 2)
        mouseClick(Find.named(row, HomeNames.proxyRowSelect))
        compare(menus, 1)
        compare(taps, 2)

        // Without the selection control: a checkmark on a selected row, no menu.
        const bulk = createTemporaryObject(remoteRowComponent, stage, remoteRow({
            selected: true, ip: "203.0.113.10"
        }))
        verify(Find.named(bulk, HomeNames.proxyRowCheckmark).visible)
        verify(!Find.named(bulk, HomeNames.proxyRowMenu).visible)
        verify(!Find.named(bulk, HomeNames.proxyRowSelect).visible)
        compare(Find.named(bulk, HomeNames.proxyTrafficText).text, "0B")
    }

    function test_anMtProxyOfAnUnknownCountryShowsItsCode() {
        const list = listOf(mtRowComponent, [
            { proxyId: 3, ip: "198.51.100.3", port: 443, countryId: "xk", endDate: "" }
        ], germany)
        const row = list.view.itemAtIndex(0)
        compare(Find.named(row, HomeNames.mtProxyCountryName).text, "XK")
        compare(Find.named(row, HomeNames.mtProxyAddress).text, "198.51.100.3:443")
        compare(Find.named(row, HomeNames.mtProxyTimeBadge).text, ProxyRows.mtProxyBadge("").text)
        verify(!Find.named(row, HomeNames.proxyRowSelect).visible)
        verify(!Find.named(row, HomeNames.proxyRowMenu).visible)
    }

    // A row built before the directory's countries loaded shows the code,
    // then the country's name once the list holds it.
    function test_anMtProxyRowShowsItsCountryOnceTheCountriesArrive() {
        const countries = createTemporaryObject(sourceComponent, stage)
        const list = listOf(mtRowComponent, [
            { proxyId: 3, ip: "198.51.100.3", port: 443, countryId: "de", endDate: "" }
        ], countries)
        const row = list.view.itemAtIndex(0)
        compare(Find.named(row, HomeNames.mtProxyCountryName).text, "DE")
        countries.append({ code: "fr", nameEn: "France" })
        compare(Find.named(row, HomeNames.mtProxyCountryName).text, "DE")
        countries.append({ code: "de", nameEn: "Germany" })
        compare(Find.named(row, HomeNames.mtProxyCountryName).text, "Germany")
        verify(list.view.itemAtIndex(0) === row, "the row changed in place")
    }
}
}
