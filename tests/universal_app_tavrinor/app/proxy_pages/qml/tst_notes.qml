import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The notes page over the real proxy store on the fakes.
Item {
    id: stage
    width: 420
    height: 700

TestCase {
    id: testCase
    name: "Notes"
    when: windowShown

    property ProxyStore proxyStore: null
    property MainStore mainStore: null

    Component {
        id: pageComponent
        NotesScreen { width: 420; height: 700 }
    }

    // The panel beside the sidebar, as the main window holds it: its pages
    // live only on the Servers tab.
    Component {
        id: panelComponent
        SecondaryPanel {
            height: 700
            routeScope: ({
                get: function (name) { return name === "MainStore" ? testCase.mainStore : testCase.proxyStore }
            })
        }
    }

    function initTestCase() {
        proxyStore = TestControl.newProxyStore()
        mainStore = TestControl.newMainStore()
    }

    function pageWith(comment) {
        ProxyPagesControl.failProxyEndpoints(false)
        ProxyPagesControl.seedDetail(proxyStore, { id: 1, comment: comment })
        if (proxyStore.isEditingNotes)
            proxyStore.toggleIsEditingNotes()
        return createTemporaryObject(pageComponent, stage, {
            backCallback: function () {},
            inPanel: true,
            routeScope: { get: function (name) { return testCase.proxyStore } }
        })
    }

    function input(page) {
        return Find.named(Find.named(page, ProxyPagesNames.notesField), ProxyPagesNames.fieldInput)
    }
    function counter(page) {
        return Find.named(Find.named(page, ProxyPagesNames.notesField), ProxyPagesNames.fieldCounter)
    }

    function test_thePencilShowsTheSavedNoteAndItsCount() {
        const page = pageWith("Office line")
        compare(Find.named(page, ProxyPagesNames.notesText).text, "Office line")
        mouseClick(Find.named(page, ProxyPagesNames.notesEditButton))
        verify(proxyStore.isEditingNotes)
        compare(input(page).text, "Office line")
        compare(counter(page).text, "11/200")
        verify(!Find.named(page, ProxyPagesNames.notesText).visible)
    }

    function test_theTwoHundredAndFirstCharacterIsRefused() {
        const page = pageWith("")
        mouseClick(Find.named(page, ProxyPagesNames.notesEditButton))
        proxyStore.notesController.text = "a".repeat(199)
        const field = input(page)
        field.forceActiveFocus()
        field.cursorPosition = field.length
        keyClick(Qt.Key_B)
        keyClick(Qt.Key_C)
        compare(proxyStore.notesController.text.length, 200)
        compare(counter(page).text, "200/200")
    }

    function test_cancelDropsTheTypedText() {
        const page = pageWith("saved")
        mouseClick(Find.named(page, ProxyPagesNames.notesEditButton))
        proxyStore.notesController.text = "typed"
        mouseClick(Find.named(page, ProxyPagesNames.notesCancelButton))
        verify(!proxyStore.isEditingNotes)
        compare(Find.named(page, ProxyPagesNames.notesText).text, "saved")
        mouseClick(Find.named(page, ProxyPagesNames.notesEditButton))
        compare(input(page).text, "saved")
    }

    // A draft typed on a proxy's notes never outlives the page: a tab switch
    // discards the panel's pages, and the notes opened next (another
    // proxy's, or the same one's) show the saved note, not editing, and
    // nothing was sent.
    function test_aDraftIsDroppedWithThePageATabSwitchDiscards_data() {
        return [
            { tag: "another proxy", id: 2, comment: "B's note" },
            { tag: "the same proxy", id: 1, comment: "A's note" },
        ]
    }

    function test_aDraftIsDroppedWithThePageATabSwitchDiscards(data) {
        ProxyPagesControl.failProxyEndpoints(false)
        if (proxyStore.isEditingNotes)
            proxyStore.toggleIsEditingNotes()
        TestControl.selectTab(0)
        const panel = createTemporaryObject(panelComponent, stage)
        const sent = ProxyPagesControl.proxyCalls().length

        // Proxy A's notes (the row menu sets the proxy, then opens the page), edited.
        ProxyPagesControl.seedDetail(proxyStore, { id: 1, comment: "A's note" })
        PanelNavigator.open("/notes")
        let page = Find.named(panel, ProxyPagesNames.notesScreen)
        verify(page)
        waitForRendering(page)
        mouseClick(Find.named(page, ProxyPagesNames.notesEditButton))
        verify(proxyStore.isEditingNotes)
        const field = input(page)
        field.forceActiveFocus()
        field.cursorPosition = field.length
        keyClick(Qt.Key_X)
        compare(proxyStore.notesController.text.length, "A's note".length + 1, "a draft typed")

        // Another tab and back: the panel's pages are gone, and the edit mode with them.
        TestControl.selectTab(1)
        tryCompare(PanelNavigator, "depth", 1)
        verify(!proxyStore.isEditingNotes)
        TestControl.selectTab(0)
        tryVerify(() => Find.named(panel, ProxyPagesNames.notesScreen) === null)

        // The next notes page shows its proxy's note and waits for the pencil.
        ProxyPagesControl.seedDetail(proxyStore, { id: data.id, comment: data.comment })
        PanelNavigator.open("/notes")
        page = Find.named(panel, ProxyPagesNames.notesScreen)
        verify(page)
        verify(!proxyStore.isEditingNotes)
        verify(Find.named(page, ProxyPagesNames.notesText).visible)
        compare(Find.named(page, ProxyPagesNames.notesText).text, data.comment)
        verify(!Find.named(page, ProxyPagesNames.notesSaveButton).visible)
        mouseClick(Find.named(page, ProxyPagesNames.notesEditButton))
        compare(input(page).text, data.comment)
        compare(ProxyPagesControl.proxyCalls().length, sent, "nothing was sent")
        page.backCallback()
        verify(!proxyStore.isEditingNotes)
    }

    function test_aFailedSaveKeepsTheEditModeAndTheText() {
        const page = pageWith("saved")
        mouseClick(Find.named(page, ProxyPagesNames.notesEditButton))
        proxyStore.notesController.text = "new words"
        ProxyPagesControl.failProxyEndpoints(true)
        mouseClick(Find.named(page, ProxyPagesNames.notesSaveButton))
        tryCompare(proxyStore, "isSavingNotes", false)
        verify(proxyStore.isEditingNotes)
        compare(input(page).text, "new words")
        verify(ProxyPagesControl.proxyCalls()[ProxyPagesControl.proxyCalls().length - 1].startsWith("changeNotes"))

        ProxyPagesControl.failProxyEndpoints(false)
        mouseClick(Find.named(page, ProxyPagesNames.notesSaveButton))
        tryCompare(proxyStore, "isEditingNotes", false)
    }
}
}
