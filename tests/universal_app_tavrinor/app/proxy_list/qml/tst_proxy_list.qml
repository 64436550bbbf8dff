import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The proxy list page over a real proxy store of the run's services.
TestCase {
    id: testCase
    name: "ProxyList"
    width: 420
    height: 720
    when: windowShown
    visible: true

    readonly property ProxyStore proxyStore: TestControl.newProxyStore()

    ProxyListTestData {
        id: data
    }

    QtObject {
        id: scope
        function get(name) { return name === "ProxyStore" ? testCase.proxyStore : null }
    }

    Component {
        id: pageComponent
        MyProxyScreen {
            width: 388
            height: 700
            routeScope: scope
        }
    }

    function rows(page, name) {
        const list = findChild(page, "paginatedList")
        const found = []
        if (!list)
            return found
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const item = list.contentItem.children[i]
            if (item.objectName === name && item.visible)
                found.push(item)
        }
        return found.sort((a, b) => a.y - b.y)
    }

    // The kinds of the rows shown, top to bottom.
    function kinds(page) {
        const names = { remoteProxyRow: "remote", mtProxyRow: "mt", localProxyRow: "local" }
        const list = findChild(page, "paginatedList")
        const found = []
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const item = list.contentItem.children[i]
            if (names[item.objectName] !== undefined && item.visible)
                found.push(item)
        }
        return found.sort((a, b) => a.y - b.y).map(item => names[item.objectName])
    }

    function makePage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        return page
    }

    function init() {
        proxyStore.clearProxySearch()
        proxyStore.clearSelectedProxyList()
    }

    function initTestCase() {
        data.seedBought(3)
        data.addOwn("office")
    }

    function test_sectionsInOrderAndTheSearchNarrowsThemAll() {
        const page = makePage()
        tryCompare(findChild(page, "paginatedList"), "count", 4)
        tryVerify(() => kinds(page).length === 4)
        compare(kinds(page), ["remote", "remote", "remote", "local"])
        proxyStore.setProxySearchQuery("office")
        tryCompare(findChild(page, "paginatedList"), "count", 1)
        proxyStore.setProxySearchQuery("203.0.113.2")
        tryCompare(findChild(page, "paginatedList"), "count", 1)
        tryVerify(() => kinds(page).length === 1)
        compare(kinds(page), ["remote"])
        proxyStore.clearProxySearch()
        tryCompare(findChild(page, "paginatedList"), "count", 4)
    }

    function test_aTapMakesThePendingProxyAndSelectAppliesItOnce() {
        const page = makePage()
        tryVerify(() => rows(page, "remoteProxyRow").length === 3)
        const select = findChild(page, "selectProxyButton")
        verify(!select.visible)
        const second = rows(page, "remoteProxyRow")[1]
        mouseClick(second)
        tryVerify(() => second.selected)
        tryVerify(() => select.visible)
        mouseClick(select)
        tryCompare(select, "visible", false)
        tryVerify(() => rows(page, "remoteProxyRow")[1].selected)
        // The current row again: no "Select".
        mouseClick(rows(page, "remoteProxyRow")[1])
        wait(50)
        verify(!select.visible)
    }

    function test_bulkPageSelectAllTicksLoadedRowsAndCancelLeavesNoTicks() {
        const page = makePage()
        page.screenState.openAllMenu()
        page.screenState.chooseAction(AppEnums.ActionWithProxy.changeType)
        tryVerify(() => findChild(page, "bulkActionSheet") !== null)
        const sheet = findChild(page, "bulkActionSheet")
        tryCompare(sheet, "label", "Change type of selected (0)")
        mouseClick(findChild(page, "selectAllButton"))
        tryCompare(sheet, "label", "Change type of selected (3)")
        compare(proxyStore.selectedProxyIds.length, 3)
        page.screenState.closeBulk()
        compare(proxyStore.selectedProxyIds.length, 0)
        tryVerify(() => findChild(page, "myProxySignedIn") !== null)
    }

    function test_aDestroyedBulkPageLeavesNoTicks() {
        const page = makePage()
        page.screenState.startBulk(AppEnums.ActionWithProxy.extend, 30)
        proxyStore.changeSelectedProxyById(1)
        compare(proxyStore.selectedProxyIds.length, 1)
        page.destroy()
        tryCompare(proxyStore.selectedProxyIds, "length", 0)
    }
}
