import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The Orders tab over the real orders store (PurchaseTest): placeholders
// while the first page loads, the offer to place an order, the list and
// its next page.
TestCase {
    id: testCase
    name: "OrdersTab"
    width: 700
    height: 800
    when: windowShown
    visible: true

    property MainStore mainStore: null

    QtObject {
        id: scope
        function get(name) {
            return name === "OrdersStore" ? PurchaseTest.orders()
                 : name === "MainStore" ? testCase.mainStore : null
        }
    }

    Component {
        id: ordersComponent
        OrdersScreen {
            width: 600
            height: 760
            routeScope: scope
            matchedLocation: "/orders_desktop"
        }
    }

    function initTestCase() {
        // A signed-in run: the router leads to the main shell's pages.
        TestControl.markRunning()
        TestControl.setSignedIn(true)
        // Within the main shell already: entering it (its own main store's
        // start) would select the first tab again.
        PurchaseTest.go("/orders_desktop")
        tryVerify(() => PurchaseTest.location() === "/orders_desktop")
        mainStore = TestControl.newMainStore()
    }

    function init() {
        PurchaseTest.reset(false)
    }

    function test_placeholdersWhileTheFirstPageLoads() {
        PurchaseTest.loadOrders(3, false, true)
        const page = createTemporaryObject(ordersComponent, testCase)
        const shimmer = Find.named(page, PurchaseNames.ordersShimmer)
        verify(shimmer.visible)
        compare(shimmer.count, 5)
        verify(!Find.named(page, PurchaseNames.ordersEmpty).visible)
        verify(!Find.named(page, PurchaseNames.ordersList).visible)
        PurchaseTest.releaseOrders()
        tryVerify(() => !shimmer.visible)
        verify(Find.named(page, PurchaseNames.ordersList).visible)
    }

    function test_withoutOrdersThePanelOffersToPlaceOne() {
        PurchaseTest.loadOrders(0, false)
        const page = createTemporaryObject(ordersComponent, testCase)
        const empty = Find.named(page, PurchaseNames.ordersEmpty)
        verify(empty.visible)
        verify(!Find.named(page, PurchaseNames.ordersShimmer).visible)
        verify(!Find.named(page, PurchaseNames.ordersList).visible)
        compare(Find.named(empty, PurchaseNames.informationTitle).text, "No orders")
        const action = Find.named(empty, PurchaseNames.informationAction)
        mouseClick(action)
        tryCompare(mainStore, "indexNavBar", 1)
        tryVerify(() => PurchaseTest.location() === "/subsriptions", 5000, PurchaseTest.locations().join(" "))
    }

    function test_theOrdersShowAsCards() {
        PurchaseTest.loadOrders(3, false)
        const page = createTemporaryObject(ordersComponent, testCase)
        const list = Find.named(page, PurchaseNames.paginatedList)
        tryVerify(() => list.count === 3 && list.itemAtIndex(2) !== null)
        // 1/4, 2/4 and 1/6 (any other pair is shared).
        compare([0, 1, 2].map(i => Find.named(list.itemAtIndex(i), PurchaseNames.orderKind).text),
                ["IPv4 Dedicated", "IPv4 Shared", "IPv4 Shared"])
        // 16 px between cards of one height, and no scroll bar while they fit.
        for (const i of [1, 2]) {
            compare(list.itemAtIndex(i).height, list.itemAtIndex(0).height)
            compare(list.itemAtIndex(i).y - list.itemAtIndex(i - 1).y - list.itemAtIndex(i - 1).height, 16)
        }
        waitForRendering(page)
        verify(!Find.named(page, PurchaseNames.customScrollBarBar).visible)
        verify(/^From \d\d\.\d\d\.\d{4} \d\d:\d\d$/.test(Find.named(list.itemAtIndex(0), PurchaseNames.orderFrom).text))
        compare(Find.named(list.itemAtIndex(0), PurchaseNames.orderRemaining).text, "Remaining 20 days 0 hours")
    }

    function test_theListsEndAsksForTheNextPageOnce() {
        PurchaseTest.loadOrders(60, true)
        const page = createTemporaryObject(ordersComponent, testCase)
        const list = Find.named(page, PurchaseNames.paginatedList)
        tryVerify(() => list.count === 60)
        tryVerify(() => Find.named(page, PurchaseNames.customScrollBarBar).visible, 1000, "a long list has its bar")
        PurchaseTest.holdOrders()
        list.positionViewAtEnd()
        tryVerify(() => PurchaseTest.orderPagesAsked().length === 1)
        compare(PurchaseTest.orderPagesAsked(), ["offset 60"])
        tryVerify(() => Find.named(page, PurchaseNames.paginatedSpinner) !== null)
        // More scrolling while the page is on its way asks nothing more.
        list.contentY -= 100
        list.positionViewAtEnd()
        wait(50)
        compare(PurchaseTest.orderPagesAsked().length, 1)
        PurchaseTest.releaseOrders()
        tryVerify(() => !PurchaseTest.orders().isLoadingPaginationOrder)
        compare(PurchaseTest.orderPagesAsked().length, 1)
    }
}
