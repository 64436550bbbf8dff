import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The sidebar over recording stores.
Item {
    id: stage
    width: 200
    height: 600

TestCase {
    id: testCase
    name: "Sidebar"
    when: windowShown

    Component {
        id: storesComponent
        FakeSidebarStores {}
    }

    Component {
        id: sidebarComponent
        SidebarWidget { height: 600 }
    }

    function cells(sidebar) {
        const found = []
        const column = sidebar.children[0]
        for (let i = 0; i < column.children.length; ++i)
            if (column.children[i].objectName === "sidebarItem")
                found.push(column.children[i])
        return found.sort((a, b) => a.y - b.y)
    }

    function titles(sidebar) { return cells(sidebar).map(cell => cell.title) }

    function make(guest) {
        const stores = createTemporaryObject(storesComponent, stage, { guest: guest })
        return createTemporaryObject(sidebarComponent, stage, { stores: stores })
    }

    function test_aGuestHasThreeCellsASignedInUserSix() {
        const guest = [Tr.navBarServers, Tr.navBarSettings, Tr.navBarSupport]
        compare(titles(make(true)), guest)
        const sidebar = make(false)
        compare(titles(sidebar), [Tr.navBarServers, Tr.navBarBuy, Tr.navBarOrders, Tr.navBarSettings,
                                  Tr.navBarProfile, Tr.navBarSupport])
        sidebar.stores.guest = true
        compare(titles(sidebar), guest)
    }

    function test_cellsAreSixtyPixelsTenApartAndCentred() {
        const sidebar = make(false)
        const all = cells(sidebar)
        compare(all[0].width, 60)
        compare(all[0].height, 60)
        compare(all[1].y - all[0].y, 70)
        compare(all[0].mapToItem(sidebar, 0, 0).x, 14)
        compare(sidebar.implicitWidth, 88)
        const top = all[0].mapToItem(sidebar, 0, 0).y
        const bottom = sidebar.height - all[5].mapToItem(sidebar, 0, 60).y
        verify(Math.abs((top - 12) - (bottom - 14)) <= 1)
        compare(Find.named(all[0], CommonWidgetNames.sidebarItemIcon).width, 20)
    }

    function test_theHighlightFollowsTheSelectedTab() {
        const sidebar = make(false)
        let all = cells(sidebar)
        verify(all[0].isSelected)
        compare(Find.named(all[0], CommonWidgetNames.sidebarItemTitle).color, "#fac637")
        compare(Find.named(all[0], CommonWidgetNames.sidebarItemIcon).path, "assets/icons/serversFilled.svg")
        compare(Find.named(all[1], CommonWidgetNames.sidebarItemTitle).color, "#ffffff")
        compare(Find.named(all[1], CommonWidgetNames.sidebarItemIcon).path, "assets/icons/wallet.svg")
        // Another screen switches the tab.
        sidebar.stores.selectedTab = 2
        all = cells(sidebar)
        verify(!all[0].isSelected)
        verify(all[2].isSelected)
        compare(Find.named(all[2], CommonWidgetNames.sidebarItemIcon).path, "assets/icons/ordersFilled.svg")
        compare(sidebar.stores.calls, [])
    }

    function test_tapsGoToTheStores_data() {
        return [
            { tag: "settings", cell: 3, calls: ["selectDefaultSettingsBlock", "switchTab 6 /partner_program"], tab: 6 },
            { tag: "profile", cell: 4, calls: ["selectDefaultPersonalBlock", "switchTab 5 /operations"], tab: 5 },
            { tag: "orders", cell: 2, calls: ["switchTab 2 /orders_desktop"], tab: 2 },
            { tag: "support", cell: 5, calls: ["switchTab 7 /jivo_chat"], tab: 7 }
        ]
    }
    function test_tapsGoToTheStores(data) {
        const sidebar = make(false)
        mouseClick(cells(sidebar)[data.cell])
        compare(sidebar.stores.calls, data.calls)
        verify(cells(sidebar)[data.cell].isSelected)
    }

    function test_withoutStoresTheSidebarIsEmpty() {
        const sidebar = createTemporaryObject(sidebarComponent, stage)
        compare(sidebar.implicitWidth, 0)
        compare(cells(sidebar).length, 0)
    }
}
}
