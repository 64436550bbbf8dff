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

    // Signed in with the three bought proxies again, whatever a test left.
    function cleanup() {
        data.setGuest(false)
        data.seedBought(3)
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

    // The bottom of `item` and the top of `other` in the page's coordinates.
    function bottomIn(page, item) { return item.mapToItem(page, 0, item.height).y }
    function topIn(page, item) { return item.mapToItem(page, 0, 0).y }

    // Scrolled to its end, the bulk list's last row stands above the action
    // sheet, however tall the sheet is.
    function test_theBulkSheetCoversNoRow() {
        const page = createTemporaryObject(pageComponent, testCase, { height: 260 })
        page.screenState.startBulk(AppEnums.ActionWithProxy.extend, 30)
        tryVerify(() => findChild(page, "bulkActionSheet") !== null)
        const sheet = findChild(page, "bulkActionSheet")
        const list = findChild(page, "paginatedList")
        tryVerify(() => rows(page, "bulkProxyRow").length === 3)
        list.forceLayout()
        tryVerify(() => list.contentHeight + list.bottomMargin > list.height, 3000, "the rows overflow the list")
        // As far down as the list scrolls.
        list.contentY = list.originY + list.contentHeight + list.bottomMargin - list.height
        tryVerify(() => list.atYEnd)
        const shown = rows(page, "bulkProxyRow")
        const last = shown[shown.length - 1]
        verify(bottomIn(page, last) <= topIn(page, sheet),
               "last row ends at " + bottomIn(page, last) + ", the sheet starts at " + topIn(page, sheet))
        page.screenState.closeBulk()
    }

    // Signed in, the list's first row also stands 16 below the bar: the
    // page's gap of 8 and the list's own 8.
    function test_theSignedInListStartsSixteenBelowItsBar() {
        const page = makePage()
        tryVerify(() => findChild(page, "myProxySignedIn") !== null)
        const bar = findChild(page, "myProxyAppBar")
        const list = findChild(page, "paginatedList")
        tryVerify(() => rows(page, "remoteProxyRow").length === 3)
        list.forceLayout()
        compare(topIn(page, list.itemAtIndex(0)) - bottomIn(page, bar), 16)
    }

    // A guest's bar: "Add" in light grey; the list's first row 16 below the
    // bar.
    function test_aGuestsListLook() {
        data.setGuest(true)
        const page = makePage()
        tryVerify(() => findChild(page, "myProxyGuest") !== null)
        const add = findChild(page, "guestAddButton")
        verify(add.visible)
        verify(Qt.colorEqual(add.foregroundColor, AppTheme.secondaryText), String(add.foregroundColor))
        const bar = findChild(page, "myProxyAppBar")
        const list = findChild(page, "localProxyListView")
        tryVerify(() => list.count === 1)
        list.forceLayout()
        tryVerify(() => list.itemAtIndex(0) !== null)
        compare(topIn(page, list.itemAtIndex(0)) - bottomIn(page, bar), 16)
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
