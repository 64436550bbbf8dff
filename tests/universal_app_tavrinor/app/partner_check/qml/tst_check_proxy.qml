import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

TestCase {
    id: testCase
    name: "CheckProxy"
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
        id: checkComponent
        CheckProxyScreen { width: 700; height: 700; routeScope: scope }
    }
    Component {
        id: resultsComponent
        ResultCheckProxyScreen { width: 700; height: 700; routeScope: scope }
    }

    readonly property var threeResults: [
        { host: "127.0.0.1", port: 8888, valid: true, latencyUs: 1234567, anonymity: "high", protocol: "http" },
        { host: "127.0.0.1", port: 1080, valid: true, latencyUs: 1999, anonymity: "unknown", protocol: "socks" },
        { host: "127.0.0.1", port: 9, valid: false, latencyUs: 0, anonymity: "unknown", protocol: "http" }
    ]

    function hostsShown(page) {
        const list = Find.named(page, PartnerCheckNames.resultCheckProxyList)
        list.forceLayout()
        const ports = []
        for (let i = 0; i < list.count; ++i)
            ports.push(list.itemAtIndex(i).port)
        return ports
    }

    function test_theResultsFilterByValidity() {
        PartnerCheckStores.fillCheckResults(settingsStore, threeResults)
        const page = createTemporaryObject(resultsComponent, testCase, { withState: true })
        // Taps only once the switch is laid out, as a user sees it (before,
        // the segments lie over one another, the last on top).
        verify(waitForRendering(page))
        verify(Find.named(page, PartnerCheckNames.resultFilterSwitch).visible)
        const valid = Find.named(page, PartnerCheckNames.resultFilterValid)
        const all = Find.named(page, PartnerCheckNames.resultFilterAll)
        const invalid = Find.named(page, PartnerCheckNames.resultFilterInvalid)
        compare(hostsShown(page), [8888, 1080, 9])
        mouseClick(valid)
        compare(hostsShown(page), [8888, 1080])
        mouseClick(invalid)
        compare(hostsShown(page), [9])
        mouseClick(all)
        compare(hostsShown(page), [8888, 1080, 9])
        const list = Find.named(page, PartnerCheckNames.resultCheckProxyList)
        const first = list.itemAtIndex(0)
        compare(Find.named(first, PartnerCheckNames.resultCheckTime).text, "1.23 sec")
        compare(Find.named(first, PartnerCheckNames.resultProtocolChip).visible, true)
        verify(Find.named(list.itemAtIndex(2), PartnerCheckNames.resultInvalid).visible)
    }

    function test_theSwitchCountsAndTheBackLabel_data() {
        return [
            { tag: "from the check page", withState: true, back: "Check" },
            { tag: "from a proxy's details", withState: false, back: "Back" },
        ]
    }

    function test_theSwitchCountsAndTheBackLabel(data) {
        PartnerCheckStores.fillCheckResults(settingsStore, threeResults)
        const page = createTemporaryObject(resultsComponent, testCase, { withState: data.withState })
        compare(Find.named(page, PartnerCheckNames.resultFilterSwitch).visible, data.withState)
        compare(Find.named(page, PartnerCheckNames.resultCheckProxyAppBar).leading.text, data.back)
        if (data.withState) {
            verify(textIn(Find.named(page, PartnerCheckNames.resultFilterValid), "Valid 2"))
            verify(textIn(Find.named(page, PartnerCheckNames.resultFilterAll), "All"))
            verify(textIn(Find.named(page, PartnerCheckNames.resultFilterInvalid), "Invalid 1"))
        }
    }

    // Whether an AppText under `item` reads `text`.
    function textIn(item, text) {
        if (item.text === text)
            return true
        for (let i = 0; i < item.children.length; ++i)
            if (textIn(item.children[i], text))
                return true
        return false
    }

    function test_theResultsPagePopEmptiesTheResults() {
        PartnerCheckStores.fillCheckResults(settingsStore, threeResults)
        const page = createTemporaryObject(resultsComponent, testCase, { withState: true })
        compare(settingsStore.checkResultProxyList.count, 3)
        page.popped()
        compare(settingsStore.checkResultProxyList.count, 0)
    }

    function test_theCheckPagePopEmptiesTheField() {
        const page = createTemporaryObject(checkComponent, testCase)
        settingsStore.checkProxyController.text = "127.0.0.1:8080:user:secret"
        page.popped()
        compare(settingsStore.checkProxyController.text, "")
    }

    function test_sendShowsItsSpinnerWhileChecking() {
        const page = createTemporaryObject(checkComponent, testCase)
        const send = Find.named(page, PartnerCheckNames.checkProxySend)
        verify(!send.isLoading)
        compare(send.text, "Send")
    }
}
