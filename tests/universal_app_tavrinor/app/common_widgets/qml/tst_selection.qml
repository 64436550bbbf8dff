import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// A TestCase is not drawn: the widgets under test live on this stage.
Item {
    id: stage
    width: 500
    height: 600

TestCase {
    id: testCase
    name: "Selection"
    when: windowShown
    width: 400
    height: 400

    property int taps: 0
    property var reported: []

    Component {
        id: rowComponent
        RadioButtonRowWidget { width: 360; title: "English" }
    }

    Component {
        id: checkboxComponent
        CheckboxSecondaryWidget {}
    }

    Component {
        id: titledRow
        RadioButtonRowWidget {
            width: 360
            title: "ignored"
            titleComponent: Text { objectName: "customTitle"; text: "Custom" }
        }
    }

    function init() {
        taps = 0
        reported = []
    }

    function test_tapOnTheMarkFiresTheRowOnce() {
        const row = createTemporaryObject(rowComponent, stage, { tapAction: function () { taps += 1 } })
        const mark = Find.named(row, CommonWidgetNames.radioRowMark)
        mouseClick(mark)
        compare(taps, 1)
        mouseClick(row, 100, row.height / 2)
        compare(taps, 2)
    }

    function test_selectedMarkShowsTheDotUntilTheOwnerChangesIt() {
        const row = createTemporaryObject(rowComponent, stage, { selected: true })
        const dot = Find.named(row, CommonWidgetNames.radioDot)
        verify(dot.visible)
        row.selected = false
        verify(!dot.visible)
    }

    function test_titleItemReplacesTheText() {
        const row = createTemporaryObject(titledRow, stage)
        verify(Find.named(row, CommonWidgetNames.customTitle))
        verify(!Find.named(row, CommonWidgetNames.radioRowTitleText))
    }

    function test_checkboxReportsTheValueItShows() {
        const box = createTemporaryObject(checkboxComponent, stage,
                                          { changeAction: function (value) { reported.push(value) } })
        verify(!Find.named(box, CommonWidgetNames.checkboxMark).visible)
        mouseClick(box)
        compare(reported, [false])
        verify(!Find.named(box, CommonWidgetNames.checkboxMark).visible)  // only the owner checks it
        box.checked = true
        verify(Find.named(box, CommonWidgetNames.checkboxMark).visible)
        mouseClick(box)
        compare(reported, [false, true])
    }
}
}
