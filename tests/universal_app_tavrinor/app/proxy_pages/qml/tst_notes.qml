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

    Component {
        id: pageComponent
        NotesScreen { width: 420; height: 700 }
    }

    function initTestCase() {
        proxyStore = TestControl.newProxyStore()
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
