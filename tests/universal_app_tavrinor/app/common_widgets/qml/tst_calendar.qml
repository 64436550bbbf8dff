import QtQuick
import QtQuick.Controls
import QtTest
import Tavrinor
import TavrinorTest

// A TestCase is not drawn: the widgets under test live on this stage.
Item {
    id: stage
    width: 500
    height: 800

    OverlayHost {}

TestCase {
    id: testCase
    name: "Calendar"
    when: windowShown

    property var selected: []

    Component {
        id: sheetComponent
        DateRangeBottomSheet {
            width: 460
            firstDate: "2019-01-01"
            lastDate: "2029-12-31"
            initialDate: "2024-03-15"
            title: "Creation date"
        }
    }

    function init() {
        selected = []
    }

    function cleanup() {
        while (NavigationService.overlays.length > 0)
            NavigationService.closeTopOverlay()
    }

    function tapDay(root, day) {
        let cell = null
        tryVerify(() => (cell = Find.named(root, "day-" + day)) !== null, 5000, "no cell for " + day)
        mouseClick(cell)
    }

    function makeSheet(properties) {
        const sheet = createTemporaryObject(sheetComponent, stage, properties || {})
        verify(sheet)
        wait(50)  // positioners lay out on the next frame
        return sheet
    }

    function test_openingWithoutARangeShowsNothingChosen() {
        const sheet = makeSheet()
        compare(sheet.sheet.rangeController.text, "")
        compare(sheet.sheet.start, "")
        verify(!sheet.sheet.canApply)
        compare(Find.named(sheet, CommonWidgetNames.applyButton).tapAction, null)
        tapDay(sheet, "2024-03-15")  // the initial month is shown
    }

    function test_openingWithARangeShowsIt() {
        const sheet = makeSheet({ initialStart: "2024-06-03", initialEnd: "2024-06-09" })
        compare(sheet.sheet.rangeController.text, "03.06.2024 — 09.06.2024")
        verify(sheet.sheet.canApply)
        let cell = null
        tryVerify(() => (cell = Find.named(sheet, "day-2024-06-03")) !== null)
        verify(Find.named(cell, CommonWidgetNames.marker).visible)
    }

    function test_tapsChooseTheRange() {
        const sheet = makeSheet()
        const state = sheet.sheet
        tapDay(sheet, "2024-03-10")
        tapDay(sheet, "2024-03-05")  // before the start: the new start, no end
        compare(state.start, "2024-03-05")
        compare(state.end, "")
        compare(state.rangeController.text, "05.03.2024")
        tapDay(sheet, "2024-03-12")
        compare([state.start, state.end], ["2024-03-05", "2024-03-12"])
        compare(state.rangeController.text, "05.03.2024 — 12.03.2024")
        verify(state.canApply)
        verify(Find.named(Find.named(sheet, "day-2024-03-08"), CommonWidgetNames.band).visible)

        tapDay(sheet, "2024-03-20")  // a third tap starts again
        compare([state.start, state.end], ["2024-03-20", ""])
        tapDay(sheet, "2024-03-20")  // the start again: one day
        compare([state.start, state.end], ["2024-03-20", "2024-03-20"])
        const cell = Find.named(sheet, "day-2024-03-20")
        verify(Find.named(cell, CommonWidgetNames.marker).visible)
        verify(Find.named(cell, CommonWidgetNames.band).visible)
    }

    function test_typingOneDayAppendsTheSeparatorAndTheSecondChooses() {
        const sheet = makeSheet()
        const state = sheet.sheet
        state.rangeController.requestFocus()
        for (const ch of "01.02.2024")
            keyClick(ch)
        compare(state.rangeController.text, "01.02.2024 — ")
        compare(Find.named(sheet, CommonWidgetNames.rangeField).input.cursorPosition, 13)
        for (const ch of "10.02.2024")
            keyClick(ch)
        compare([state.start, state.end], ["2024-02-01", "2024-02-10"])
        verify(state.canApply)
    }

    function test_aTypedRangeThatDoesNotHoldClearsTheChoice_data() {
        return [
            { tag: "end before start", text: "10.02.2024 — 01.02.2024" },
            { tag: "31 February", text: "31.02.2024 — 01.03.2024" },
            { tag: "outside the years", text: "01.02.2030 — 10.02.2030" },
        ]
    }

    function test_aTypedRangeThatDoesNotHoldClearsTheChoice(data) {
        const sheet = makeSheet()
        const state = sheet.sheet
        const typeLast = function (text) {
            state.rangeController.text = text.slice(0, -1)  // the store's write is no edit
            keyClick(Qt.Key_End)
            keyClick(text.slice(-1))
            compare(state.rangeController.text, text)
        }
        state.rangeController.requestFocus()
        typeLast("01.02.2024-10.02.2024")
        verify(state.canApply)
        typeLast(data.text)
        verify(!state.canApply)
        compare(state.start, "")
        compare(Find.named(sheet, CommonWidgetNames.applyButton).tapAction, null)
    }

    function test_theOpenerReportsARangeOnlyThroughApply() {
        CalendarSheets.open(function (range) { selected.push(range) }, { start: "2024-03-05", end: "2024-03-07" },
                            "en", "End date")
        compare(NavigationService.overlays.length, 1)
        NavigationService.closeTopOverlay()
        wait(0)
        compare(selected.length, 0)

        CalendarSheets.open(function (range) { selected.push(range) }, { start: "2024-03-05", end: "2024-03-07" },
                            "en", "End date")
        let apply = null
        tryVerify(() => (apply = Find.named(Overlay.overlay, CommonWidgetNames.applyButton)) !== null)
        wait(50)  // laid out
        mouseClick(apply)
        tryCompare(selected, "length", 1)
        compare(selected[0].start, "2024-03-05")
        compare(selected[0].end, "2024-03-07")
        compare(NavigationService.overlays.length, 0)
    }

    function test_monthTitlesAndWeekdaysFollowTheLocale() {
        const sheet = makeSheet({ localeName: "ru" })
        const calendar = Find.named(sheet, CommonWidgetNames.verticalRangeCalendar)
        compare(calendar.months.monthTitle(calendar.months.indexOf("2024-03-01")), "Март, 2024")
        compare(calendar.months.weekdayLabels.length, 7)
        calendar.localeName = "en"
        compare(calendar.months.monthTitle(calendar.months.indexOf("2024-03-01")), "March, 2024")
        compare(calendar.months.weekdayLabels[0], "Mo")
        compare(calendar.months.monthCount, 132)
    }
}
}
