import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The own-proxy form's wiring to its store (the store's rules are its own
// tests'): the segments, the method sheet, the fields the method hides, an
// error under its field that typing clears.
Item {
    id: stage
    width: 420
    height: 900

TestCase {
    id: testCase
    name: "LocalProxyForm"
    when: windowShown

    Component {
        id: pageComponent
        LocalProxyFormScreen { width: 420; height: 900 }
    }
    Component {
        id: sheetComponent
        LocalProxyAuthenticationSheet { width: 420 }
    }

    function newPage() {
        return createTemporaryObject(pageComponent, stage, { localProxy: null })
    }
    function errorOf(page, field) {
        return Find.named(Find.named(page, field), ProxyPagesNames.fieldError)
    }

    function test_theSegmentsSetTheProtocol() {
        const page = newPage()
        compare(page.form.protocol, 0)
        const segments = Find.named(page, ProxyPagesNames.protocolSegments)
        mouseClick(Find.named(segments, "groupCell1"))
        compare(page.form.protocol, 1)
        compare(segments.selectedIndex, 1)
        mouseClick(Find.named(segments, "groupCell0"))
        compare(page.form.protocol, 0)
    }

    function test_theMethodSheetSetsTheMethodAndByAddressHidesTwoFields() {
        const page = newPage()
        verify(Find.named(page, ProxyPagesNames.usernameField).visible)
        // The sheet as the pencil opens it in the panel (a test has no panel host).
        const sheet = createTemporaryObject(sheetComponent, stage, { store: page.form })
        compare(sheet.buttons.length, 4)
        compare(sheet.buttons[0].text, "By IP address")
        sheet.buttons[0].tapAction()
        compare(page.form.authenticationMethod, 0)
        verify(!Find.named(page, ProxyPagesNames.usernameField).visible)
        verify(!Find.named(page, ProxyPagesNames.passwordField).visible)
        sheet.buttons[2].tapAction()
        compare(page.form.authenticationMethod, 2)
        verify(Find.named(page, ProxyPagesNames.passwordField).visible)
    }

    function test_anErrorStandsUnderItsFieldAndTypingClearsIt() {
        const page = newPage()
        mouseClick(Find.named(page, ProxyPagesNames.submitButton))
        tryVerify(function () { return errorOf(page, ProxyPagesNames.nameField).visible })
        compare(errorOf(page, ProxyPagesNames.nameField).text, "Required field")
        compare(errorOf(page, ProxyPagesNames.portField).text, "Required field")
        const name = Find.named(Find.named(page, ProxyPagesNames.nameField), ProxyPagesNames.fieldInput)
        name.forceActiveFocus()
        keyClick(Qt.Key_A)
        verify(!errorOf(page, ProxyPagesNames.nameField).visible)
        compare(errorOf(page, ProxyPagesNames.portField).text, "Required field", "the others stay")
    }

    function test_thePortTakesDigitsOnlyAndThePasswordIsHidden() {
        const page = newPage()
        const port = Find.named(Find.named(page, ProxyPagesNames.portField), ProxyPagesNames.fieldInput)
        port.forceActiveFocus()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_X)
        keyClick(Qt.Key_8)
        compare(page.form.portController.text, "18")
        const password = Find.named(Find.named(page, ProxyPagesNames.passwordField), ProxyPagesNames.fieldInput)
        compare(password.echoMode, TextInput.Password)
    }
}
}
