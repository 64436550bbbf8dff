import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

TestCase {
    id: testCase
    name: "CheckSpeed"
    width: 900
    height: 760
    when: windowShown
    visible: true

    readonly property SettingsStore settingsStore: PartnerCheckStores.newSettingsStore()

    QtObject {
        id: scope
        function get(name) { return name === "SettingsStore" ? testCase.settingsStore : null }
    }

    Component {
        id: stateComponent
        FakeCheckSpeedScreenState {}
    }
    Component {
        id: checkComponent
        CheckSpeedScreen { width: 700; height: 700; routeScope: scope }
    }
    Component {
        id: resultsComponent
        ResultCheckSpeedScreen { width: 700; height: 700; routeScope: scope }
    }

    readonly property var twoProxies: [
        { id: 1, ip: "203.0.113.1", countryId: "DE", ipType: "dedicated", ipVersion: "four" },
        { id: 2, ip: "203.0.113.2", countryId: "NL", ipType: "shared", ipVersion: "six" }
    ]

    function pageOver(values) {
        const state = createTemporaryObject(stateComponent, testCase)
        state.setValues(values)
        const page = createTemporaryObject(checkComponent, testCase, { screenState: state })
        return { state: state, page: page }
    }

    function test_shimmerWhileTheProxiesLoad() {
        const t = pageOver({ isInitProxy: true, proxies: twoProxies })
        verify(Find.named(t.page, PartnerCheckNames.checkSpeedShimmer).visible)
        verify(!Find.named(t.page, PartnerCheckNames.checkSpeedContent).visible)
        t.state.setValues({ isInitProxy: false, proxies: twoProxies })
        verify(!Find.named(t.page, PartnerCheckNames.checkSpeedShimmer).visible)
        verify(Find.named(t.page, PartnerCheckNames.checkSpeedContent).visible)
    }

    function test_aClickTogglesARowAndTheButtonCounts() {
        const t = pageOver({ proxies: twoProxies })
        const list = Find.named(t.page, PartnerCheckNames.checkSpeedList)
        list.forceLayout()
        compare(list.count, 2)
        const start = Find.named(t.page, PartnerCheckNames.checkSpeedStart)
        verify(!start.visible)
        const row = list.itemAtIndex(1)
        verify(!row.selected)
        mouseClick(row, 40, row.height / 2)
        compare(t.state.calls, ["toggle 2"])
        verify(row.selected)
        verify(start.visible)
        compare(start.text, "Check selected (1)")
        mouseClick(start)
        compare(t.state.calls, ["toggle 2", "start"])
        mouseClick(row, 40, row.height / 2)
        verify(!row.selected)
        verify(!start.visible)
    }

    // "Check selected" lies over the list as wide as its rows, clear of the
    // scroll bar at the list's right.
    function test_theButtonStaysClearOfTheScrollBar() {
        const t = pageOver({ proxies: twoProxies, selected: [1] })
        const start = Find.named(t.page, PartnerCheckNames.checkSpeedStart)
        const list = Find.named(t.page, PartnerCheckNames.checkSpeedList)
        const bar = Find.named(t.page, CommonWidgetNames.customScrollBarBar)
        verify(start.visible)
        const right = item => item.mapToItem(t.page, item.width, 0).x
        compare(right(start), right(list))
        compare(start.mapToItem(t.page, 0, 0).x, list.mapToItem(t.page, 0, 0).x)
        verify(right(start) <= bar.mapToItem(t.page, 0, 0).x,
               "the button ends at " + right(start) + ", the bar starts at " + bar.mapToItem(t.page, 0, 0).x)
    }

    function test_theButtonSpinsWhileTesting() {
        const t = pageOver({ proxies: twoProxies, selected: [1], isLoading: true })
        verify(Find.named(t.page, PartnerCheckNames.checkSpeedStart).isLoading)
    }

    function test_resultsInTheirRatings() {
        PartnerCheckStores.fillSpeedResults(settingsStore, [
            { id: 1, ip: "203.0.113.1", countryId: "DE", ping: 42, download: 87.5, upload: 61 },
            { id: 2, ip: "203.0.113.2", countryId: "NL", ping: -1, download: 0, upload: 0 }
        ])
        const page = createTemporaryObject(resultsComponent, testCase)
        const list = Find.named(page, "resultCheckSpeedList")
        list.forceLayout()
        compare(list.count, 2)
        const first = list.itemAtIndex(0)
        compare(Find.named(first, PartnerCheckNames.speedPingValue).text, "42 ms")
        compare(Find.named(first, PartnerCheckNames.speedDownloadValue).text, "87.50 Mbit/s")
        compare(first.downloadRating, AppEnums.StateProgressIndicator.good)
        const unmeasured = list.itemAtIndex(1)
        compare(Find.named(unmeasured, PartnerCheckNames.speedPingValue).text, "—")
        compare(Find.named(unmeasured, PartnerCheckNames.speedDownloadValue).text, "—")
        compare(Find.named(unmeasured, PartnerCheckNames.speedUploadValue).text, "—")
        compare(unmeasured.downloadRating, AppEnums.StateProgressIndicator.bad)
        compare(unmeasured.pingFill, 0)
        compare(unmeasured.uploadRating, AppEnums.StateProgressIndicator.bad)
    }
}
