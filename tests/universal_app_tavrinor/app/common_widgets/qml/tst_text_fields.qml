import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtTest
import Tavrinor
import TavrinorTest

// A TestCase is not drawn: the fields under test live on this stage.
Item {
    id: stage
    width: 500
    height: 600

TestCase {
    id: testCase
    name: "TextFields"
    when: windowShown

    property var changes: []
    property int taps: 0

    Component {
        id: fieldComponent
        DefaultTextField { width: 300 }
    }

    Component {
        id: searchComponent
        SearchTextField { width: 300 }
    }

    function init() {
        changes = []
        taps = 0
    }

    function makeField(properties) {
        const state = TestControl.newTextFieldState()
        const props = Object.assign({ controller: state }, properties || {})
        const field = createTemporaryObject(fieldComponent, stage, props)
        verify(field)
        return field
    }

    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_errorTurnsTheBorderRedAndBack() {
        const field = makeField({ errorText: "Wrong e-mail" })
        const box = Find.named(field, CommonWidgetNames.fieldBox)
        const error = Find.named(field, CommonWidgetNames.fieldError)
        verify(Qt.colorEqual(box.border.color, "#ec3641"))
        verify(error.visible)
        compare(error.text, "Wrong e-mail")
        field.errorText = ""
        verify(Qt.colorEqual(box.border.color, "#333842"))
        verify(!error.visible)
    }

    function test_obscuredFieldIsOneLineAndTheEyeToggles() {
        const field = makeField({ obscure: true, maxLines: 5 })
        field.controller.text = "secret"
        verify(field.input instanceof T.TextField)  // one line, never a text area
        compare(field.input.echoMode, TextInput.Password)
        compare(field.input.displayText, "••••••")
        compare(Find.named(field, CommonWidgetNames.fieldSuffixImage).path, "assets/icons/eye_off2.svg")
        const eye = Find.named(field, CommonWidgetNames.fieldSuffixIcon)
        mouseClick(eye)
        compare(field.input.echoMode, TextInput.Normal)
        compare(Find.named(field, CommonWidgetNames.fieldSuffixImage).path, "assets/icons/eye2.svg")
        mouseClick(eye)
        compare(field.input.echoMode, TextInput.Password)
        compare(Find.named(field, CommonWidgetNames.fieldSuffixImage).path, "assets/icons/eye_off2.svg")
    }

    function test_aSuffixCallbackReplacesTheToggle() {
        const field = makeField({ obscure: true, suffixTapAction: function () { taps += 1 } })
        mouseClick(Find.named(field, CommonWidgetNames.fieldSuffixIcon))
        compare(taps, 1)
        compare(field.input.echoMode, TextInput.Password)
    }

    function test_counterRunsToItsMaximumAndRefusesMore_data() {
        return [{ tag: "one line", maxLines: 1 }, { tag: "several lines", maxLines: 5 }]
    }

    function test_counterRunsToItsMaximumAndRefusesMore(data) {
        const field = makeField({
            showCounter: true, maximumLength: 200, maxLines: data.maxLines, autoHeight: true,
            changeAction: function (text) { changes.push(text.length) }
        })
        const counter = Find.named(field, CommonWidgetNames.fieldCounter)
        compare(counter.text, "0/200")
        field.controller.requestFocus()
        keyClick("a")
        compare(counter.text, "1/200")
        field.controller.text = "a".repeat(199)
        keyClick(Qt.Key_End)
        keyClick("b")
        compare(counter.text, "200/200")
        keyClick("c")
        compare(counter.text, "200/200")
        compare(field.controller.text, "a".repeat(199) + "b")
        compare(changes, [1, 200])  // the store's writes are not edits; the refused key changed nothing
    }

    function test_disabledFieldIsGreyAndTakesNoInput() {
        const field = makeField({ enabled: false })
        field.controller.text = "fixed"
        verify(Qt.colorEqual(field.input.color, "#cbcbcb"))
        mouseClick(field.input)
        keyClick("x")
        compare(field.controller.text, "fixed")
        field.enabled = true
        verify(Qt.colorEqual(field.input.color, "#ffffff"))
    }

    function test_focusFollowsTheStoresRequestsAndIsWrittenBack() {
        const field = makeField({ maxLines: 1 })
        verify(!field.controller.hasFocus)
        field.controller.requestFocus()
        verify(field.input.activeFocus)
        verify(field.controller.hasFocus)
        field.controller.unfocus()
        verify(!field.input.activeFocus)
        verify(!field.controller.hasFocus)
    }

    function test_editsReachTheStoreAndTheChangeCallback() {
        const field = makeField({ maxLines: 1, changeAction: function (text) { changes.push(text) } })
        field.controller.requestFocus()
        typeText("ab")
        compare(field.controller.text, "ab")
        compare(changes, ["a", "ab"])
        field.controller.clear()
        compare(field.input.text, "")
        compare(changes, ["a", "ab"])
    }

    Component {
        id: digitsOnly
        DefaultTextField {
            width: 300
            maxLines: 1
            inputFormatters: [TextInputFormatter { allow: "[0-9]" }]
        }
    }

    function test_formattersApplyToEveryEdit() {
        const field = createTemporaryObject(digitsOnly, stage, { controller: TestControl.newTextFieldState() })
        field.controller.requestFocus()
        typeText("1a2")
        compare(field.controller.text, "12")
        compare(field.input.text, "12")
    }

    function test_tapOutsideTakesTheFocusOnlyWhenAsked_data() {
        return [{ tag: "asked", unfocus: true }, { tag: "not asked", unfocus: false }]
    }

    function test_tapOutsideTakesTheFocusOnlyWhenAsked(data) {
        const field = makeField({ maxLines: 1, unfocusOnTapOutside: data.unfocus })
        field.controller.requestFocus()
        mouseClick(stage, 450, 550)
        compare(field.controller.hasFocus, !data.unfocus)
    }

    function test_searchFieldShowsTheClearIconWithTextAndLeavesClearingToTheCaller() {
        const state = TestControl.newTextFieldState()
        const field = createTemporaryObject(searchComponent, stage, {
            controller: state, clearAction: function () { taps += 1 }
        })
        verify(!Find.named(field, CommonWidgetNames.fieldSuffixIcon))
        verify(Find.named(field, CommonWidgetNames.searchHint).visible)
        state.requestFocus()
        keyClick("x")
        const clear = Find.named(field, CommonWidgetNames.fieldSuffixIcon)
        verify(clear)
        compare(Find.named(field, CommonWidgetNames.fieldSuffixImage).path, "assets/icons/close.svg")
        mouseClick(clear)
        compare(taps, 1)
        compare(state.text, "x")
        state.clear()
        verify(!Find.named(field, CommonWidgetNames.fieldSuffixIcon))
    }
}
}
