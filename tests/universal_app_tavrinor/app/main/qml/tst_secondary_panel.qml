import QtQuick
import QtTest
import Tavrinor

TestCase {
    name: "SecondaryPanel"
    width: 900
    height: 640
    when: windowShown
    visible: true

    QtObject {
        id: mainStore
        property int indexNavBar: 0
    }

    QtObject {
        id: proxyStore
        property bool isEditingNotes: false
        property int toggles: 0
        function toggleIsEditingNotes() {
            isEditingNotes = !isEditingNotes
            toggles += 1
        }
    }

    QtObject {
        id: scope
        function get(name) {
            return name === "MainStore" ? mainStore : name === "ProxyStore" ? proxyStore : null
        }
    }

    Component {
        id: panelComponent
        SecondaryPanel {
            height: 600
            routeScope: scope
        }
    }

    function init() {
        mainStore.indexNavBar = 0
        proxyStore.isEditingNotes = false
        proxyStore.toggles = 0
    }

    function test_widthAndContentFollowTheTab_data() {
        return [
            { tag: "servers", index: 0, width: 388, page: "myProxyScreen" },
            { tag: "buy", index: 1, width: 388, page: "subscriptionsScreen" },
            { tag: "orders", index: 2, width: 376, page: "" },
            { tag: "phone settings", index: 3, width: 376, page: "" },
            { tag: "phone balance", index: 4, width: 376, page: "balanceHeaderWidget" },
            { tag: "profile", index: 5, width: 376, page: "personalDesktopScreen" },
            { tag: "settings", index: 6, width: 376, page: "settingsScreen" },
            { tag: "support", index: 7, width: 376, page: "desktopTicketsPanel" },
        ]
    }

    function test_widthAndContentFollowTheTab(data) {
        const panel = createTemporaryObject(panelComponent, this)
        mainStore.indexNavBar = data.index
        compare(panel.width, data.width)
        // A discarded navigator goes at the next turn of the event loop.
        tryVerify(() => (findChild(panel, "panelNavigator") !== null) === (data.index === 0),
                  1000, "the navigator lives only on the Servers tab")
        const content = findChild(panel, "secondaryPanelContent")
        if (data.page === "") {
            compare(content.children.length, 0)
        } else {
            const page = findChild(panel, data.page)
            verify(page, data.page)
            verify(page.visible)
            compare(page.width, data.width)
        }
    }

    function test_leavingTheServersTabDiscardsThePanelsPages() {
        const panel = createTemporaryObject(panelComponent, this)
        PanelNavigator.open("/about_proxy")
        compare(findChild(panel, "panelNavigator").depth, 2)
        mainStore.indexNavBar = 1
        tryCompare(PanelNavigator, "depth", 1)
        verify(findChild(panel, "subscriptionsScreen"))
        tryVerify(() => findChild(panel, "aboutProxyScreen") === null)
        mainStore.indexNavBar = 0
        const navigator = findChild(panel, "panelNavigator")
        compare(navigator.depth, 1)
        verify(findChild(panel, "myProxyScreen"))
    }

    function test_backFromTheNotesLeavesEditModeUnsaved() {
        const panel = createTemporaryObject(panelComponent, this)
        PanelNavigator.open("/notes")
        const notes = findChild(panel, "notesScreen")
        verify(notes)
        verify(notes.inPanel)
        proxyStore.isEditingNotes = true
        notes.backCallback()
        compare(proxyStore.isEditingNotes, false)
        compare(proxyStore.toggles, 1)
        compare(PanelNavigator.depth, 1)

        PanelNavigator.open("/notes")
        findChild(panel, "notesScreen").backCallback()  // not editing: only back
        compare(proxyStore.toggles, 1)
        compare(PanelNavigator.depth, 1)

        PanelNavigator.open("/about_proxy")
        findChild(panel, "aboutProxyScreen").backCallback()
        compare(PanelNavigator.depth, 1)
    }

    function test_theFormEditsOrStartsEmpty() {
        const panel = createTemporaryObject(panelComponent, this)
        PanelNavigator.open("/local_proxy_form")
        const form = findChild(panel, "localProxyFormScreen")
        verify(form)
        verify(!form.localProxy)
        PanelNavigator.pop()
        PanelNavigator.open("/nowhere")
        compare(PanelNavigator.depth, 2)
        PanelNavigator.pop()
    }
}
