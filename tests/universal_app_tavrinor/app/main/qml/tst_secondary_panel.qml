import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

TestCase {
    id: testCase
    name: "SecondaryPanel"
    width: 900
    height: 640
    when: windowShown
    visible: true

    // The main shell's stores over the run's services; the tab is the main
    // service's, as a tap on it sets it.
    readonly property MainStore mainStore: TestControl.newMainStore()
    readonly property ProxyStore proxyStore: TestControl.newProxyStore()

    QtObject {
        id: scope
        function get(name) {
            return name === "MainStore" ? testCase.mainStore : name === "ProxyStore" ? testCase.proxyStore : null
        }
    }

    // The notes' edit mode switched on or off.
    SignalSpy {
        id: toggles
        target: testCase.proxyStore
        signalName: "isEditingNotesChanged"
    }

    Component {
        id: panelComponent
        SecondaryPanel {
            height: 600
            routeScope: scope
        }
    }

    function init() {
        TestControl.selectTab(0)
        if (proxyStore.isEditingNotes)
            proxyStore.toggleIsEditingNotes()
        toggles.clear()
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
        TestControl.selectTab(data.index)
        compare(mainStore.indexNavBar, data.index)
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

    // Leaving the settings tab, whose page stands at the top at its own
    // size, releases the page without a script error from its size bindings.
    function test_thePagesOfTheTabsGoWithoutAScriptError() {
        failOnWarning(/TypeError|ReferenceError|Cannot read property/)
        const panel = createTemporaryObject(panelComponent, this)
        for (const index of [6, 7, 6, 5, 6, 0]) {
            TestControl.selectTab(index)
            wait(0)
        }
        tryVerify(() => findChild(panel, "settingsScreen") === null)
        TestControl.selectTab(6)
        const page = findChild(panel, "settingsScreen")
        verify(page)
        compare(page.width, page.implicitWidth > 0 ? page.implicitWidth : panel.width)
    }

    function test_leavingTheServersTabDiscardsThePanelsPages() {
        const panel = createTemporaryObject(panelComponent, this)
        PanelNavigator.open("/about_proxy")
        compare(findChild(panel, "panelNavigator").depth, 2)
        TestControl.selectTab(1)
        tryCompare(PanelNavigator, "depth", 1)
        verify(findChild(panel, "subscriptionsScreen"))
        tryVerify(() => findChild(panel, "aboutProxyScreen") === null)
        TestControl.selectTab(0)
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
        proxyStore.toggleIsEditingNotes()
        verify(proxyStore.isEditingNotes)
        toggles.clear()
        notes.backCallback()
        compare(proxyStore.isEditingNotes, false)
        compare(toggles.count, 1)
        compare(PanelNavigator.depth, 1)

        PanelNavigator.open("/notes")
        findChild(panel, "notesScreen").backCallback()  // not editing: only back
        compare(toggles.count, 1)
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
