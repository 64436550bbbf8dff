import QtQuick
import QtQuick.Controls
import QtTest
import Tavrinor
import TavrinorTest

// A TestCase is not drawn: the widgets under test live on this stage.
Item {
    id: stage
    width: 500
    height: 700

    OverlayHost {}

    // What a caller hands a sheet it opens through the navigation service.
    QtObject {
        id: callbacks
        property var applyAction: function (items) { testCase.apply(items) }
    }

TestCase {
    id: testCase
    name: "Filters"
    when: windowShown

    property var applied: null
    property int applyCalls: 0
    property var tapped: []

    readonly property var tenItems: ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j"]

    Component {
        id: rowComponent
        ItemFilterWidget { width: 460 }
    }
    Component {
        id: sheetComponent
        MultiSelectWidget { width: 460 }
    }
    Component {
        id: searchComponent
        FilterWithSearchWidget { width: 460 }
    }
    Component {
        id: enterComponent
        FilterWithEnterWidget { width: 460 }
    }

    function init() {
        applied = null
        applyCalls = 0
        tapped = []
    }

    function cleanup() {
        while (NavigationService.overlays.length > 0)
            NavigationService.closeTopOverlay()
    }

    // Positioners lay out on the next frame: clicks need the final places.
    function waitForLayout() {
        wait(50)
    }

    function apply(items) {
        applied = items
        applyCalls += 1
    }

    function findAll(item, name, found) {
        found = found || []
        if (!item)
            return found
        if (item.objectName === name && item.visible)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findAll(item.children[i], name, found)
        return found
    }

    // The chips a sheet shows now, in order.
    function chips(sheet) {
        const repeater = Find.named(sheet, CommonWidgetNames.selectedChipRepeater) || Find.named(sheet, CommonWidgetNames.enteredChipRepeater)
        const out = []
        for (let i = 0; i < repeater.count; ++i)
            out.push(repeater.itemAt(i).children[0])
        return out
    }

    function chipTexts(root, name) {
        return findAll(root, name).map(c => Find.named(c, CommonWidgetNames.filterChipText).text)
    }

    function chipNamed(root, name, text) {
        return findAll(root, name).find(c => Find.named(c, CommonWidgetNames.filterChipText).text === text)
    }

    function test_aRowShowsItsFirstChipsAndTheInertExtraChip() {
        const row = createTemporaryObject(rowComponent, stage, {
            items: tenItems, title: "Status", selectedItems: ["b", "j"],
            tapAction: function (item) { tapped.push(item) }
        })
        waitForLayout()
        compare(chipTexts(row, "filterChip"), ["a", "b", "c"])
        verify(chipNamed(row, "filterChip", "b").selected)
        verify(!chipNamed(row, "filterChip", "a").selected)
        mouseClick(chipNamed(row, "filterChip", "c"))
        compare(tapped, ["c"])

        row.extraChipText = "01.02.2024 — 10.02.2024"
        const extra = Find.named(row, CommonWidgetNames.filterExtraChip)
        verify(extra.visible)
        verify(extra.selected)
        compare(findAll(row, "filterChip").length, 3)
        tryVerify(() => extra.parent.x < chipNamed(row, "filterChip", "a").parent.x)  // first
        mouseClick(extra)
        compare(tapped, ["c"])  // not tappable
    }

    function test_theActionTextOpensTheSheetUnlessItHasItsOwnCallback() {
        const row = createTemporaryObject(rowComponent, stage, {
            items: tenItems, title: "Status", actionText: "All", multiSelect: true, applyAction: apply
        })
        waitForLayout()
        mouseClick(Find.named(row, CommonWidgetNames.filterAction))
        compare(NavigationService.overlays.length, 1)
        compare(NavigationService.overlays[0].type, "MultiSelectWidget")
        tryVerify(() => chipNamed(Overlay.overlay, "sheetChip", "b") !== undefined)
        waitForLayout()
        mouseClick(chipNamed(Overlay.overlay, "sheetChip", "b"))
        mouseClick(Find.named(Overlay.overlay, CommonWidgetNames.applyButton))
        compare(applied, ["b"])  // through the row's callback
        compare(NavigationService.overlays.length, 0)
        tryVerify(() => Overlay.overlay.children.length === 0)  // the modal popup is gone
        row.actionTapAction = function () { tapped.push("action") }
        mouseClick(Find.named(row, CommonWidgetNames.filterAction))
        compare(tapped, ["action"])
        compare(NavigationService.overlays.length, 0)
    }

    function test_singleSelectReplacesAndKeeps() {
        const sheet = createTemporaryObject(sheetComponent, stage, {
            items: tenItems, selectedItems: ["a"], title: "Status", multiSelect: false, applyAction: apply
        })
        waitForLayout()
        mouseClick(chipNamed(sheet, "sheetChip", "c"))
        mouseClick(chipNamed(sheet, "sheetChip", "c"))
        compare(findAll(sheet, "sheetChip").filter(c => c.selected).length, 1)
        mouseClick(Find.named(sheet, CommonWidgetNames.applyButton))
        compare(applied, ["c"])
    }

    function test_multiSelectWithAMaximumDropsTheOldest() {
        const sheet = createTemporaryObject(sheetComponent, stage, {
            items: tenItems, selectedItems: [], title: "Ports", multiSelect: true, maxSelected: 2, applyAction: apply
        })
        waitForLayout()
        mouseClick(chipNamed(sheet, "sheetChip", "d"))
        mouseClick(chipNamed(sheet, "sheetChip", "b"))
        mouseClick(chipNamed(sheet, "sheetChip", "f"))
        mouseClick(Find.named(sheet, CommonWidgetNames.applyButton))
        compare(applied, ["b", "f"])
    }

    function test_theExcludeSwitchCallsBackAndFlips() {
        const sheet = createTemporaryObject(sheetComponent, stage, {
            items: tenItems, title: "IP", isExclude: false,
            excludeToggleAction: function () { tapped.push("exclude") }
        })
        waitForLayout()
        const image = Find.named(sheet, CommonWidgetNames.excludeImage)
        compare(image.path, "assets/icons/excludeOff.svg")
        mouseClick(Find.named(sheet, CommonWidgetNames.excludeIcon))
        compare(tapped, ["exclude"])
        compare(image.path, "assets/icons/excludeOn.svg")
    }

    function test_theCountrySheetSortsByNameWithOneLetterEach() {
        const countries = [
            { code: "de", nameEn: "Germany" }, { code: "at", nameEn: "Austria" },
            { code: "gb", nameEn: "Great Britain" }, { code: "au", nameEn: "Australia" }, { code: "fr", nameEn: "France" }
        ]
        const sheet = createTemporaryObject(sheetComponent, stage, {
            items: countries, title: "Country", multiSelect: true, countryMode: true, selectedItems: [countries[2]],
            applyAction: apply
        })
        waitForLayout()
        const rows = findAll(sheet, "countryRow")
        compare(rows.map(r => r.country.nameEn), ["Australia", "Austria", "France", "Germany", "Great Britain"])
        compare(rows.map(r => r.letter), ["A", "", "F", "G", ""])
        verify(rows[4].selected)
        mouseClick(rows[0])
        mouseClick(Find.named(sheet, CommonWidgetNames.applyButton))
        compare(applied.map(c => c.code), ["gb", "au"])
    }

    function test_theSearchSheetStopsAtItsMaximumAndAddsNoDuplicate() {
        let results = []
        const sheet = createTemporaryObject(searchComponent, stage, {
            selectedItems: [{ id: 1, ip: "10.0.0.1" }], title: "IP", maxSelected: 2, applyAction: apply,
            labelOf: function (item) { return item.ip },
            equality: function (a, b) { return a.id === b.id },
            searchAction: function (text) { results = [{ id: 1, ip: "10.0.0.1" }, { id: 2, ip: "10.0.0.2" }] },
            resultsOf: function () { return results },
            removeConfirmation: function (item) { return false }
        })
        waitForLayout()
        const field = Find.named(sheet, CommonWidgetNames.searchField)
        verify(field.enabled)
        field.controller.requestFocus()
        keyClick("1")
        tryVerify(() => findAll(Overlay.overlay, "searchResult").length === 2)
        mouseClick(findAll(Overlay.overlay, "searchResult")[0])  // already selected: not added
        compare(field.controller.text, "")
        compare(chips(sheet).length, 1)
        field.controller.requestFocus()
        keyClick("2")
        tryVerify(() => findAll(Overlay.overlay, "searchResult").length === 2)
        mouseClick(findAll(Overlay.overlay, "searchResult")[1])
        compare(chips(sheet).length, 2)
        verify(!field.enabled)  // at the maximum
        waitForLayout()

        mouseClick(Find.named(chips(sheet)[0], CommonWidgetNames.chipRemove))
        compare(chips(sheet).length, 2)  // refused
        sheet.removeConfirmation = null
        mouseClick(Find.named(chips(sheet)[0], CommonWidgetNames.chipRemove))

        compare(chips(sheet).length, 1)
        verify(field.enabled)
        mouseClick(Find.named(sheet, CommonWidgetNames.applyButton))
        compare(JSON.stringify(applied), JSON.stringify([{ id: 2, ip: "10.0.0.2" }]))
    }

    function test_aPromisedConfirmationRemovesWhenItSaysYes() {
        let answer = null
        const sheet = createTemporaryObject(searchComponent, stage, {
            selectedItems: ["x", "y"], title: "IP", maxSelected: 5,
            removeConfirmation: function (item) { return new Promise(function (resolve) { answer = resolve }) }
        })
        waitForLayout()
        mouseClick(Find.named(chips(sheet)[0], CommonWidgetNames.chipRemove))
        compare(chips(sheet).length, 2)
        answer(true)
        tryVerify(() => chips(sheet).length === 1)
    }

    function test_theEntrySheetShowsAFailedParseAndStopsAtTen() {
        const sheet = createTemporaryObject(enterComponent, stage, {
            title: "Ports", applyAction: apply,
            parseAction: function (text) {
                const port = Number(text)
        waitForLayout()
                return Number.isInteger(port) && port > 0 && port < 65536 ? { value: port } : { error: "Not a port" }
            }
        })
        const field = Find.named(sheet, CommonWidgetNames.entryField)
        const add = Find.named(sheet, CommonWidgetNames.addButton)
        field.controller.requestFocus()
        keyClick("x")
        mouseClick(add)
        compare(Find.named(field, CommonWidgetNames.fieldError).text, "Not a port")
        compare(field.controller.text, "")
        for (let port = 1000; port < 1010; ++port) {
            field.controller.text = String(port)
            mouseClick(add)
        }
        verify(!Find.named(field, CommonWidgetNames.fieldError).visible)
        compare(chips(sheet).length, 10)
        compare(add.type, WidgetEnums.ButtonType.disable)
        field.controller.text = "2000"
        mouseClick(add)
        compare(chips(sheet).length, 10)
        mouseClick(Find.named(sheet, CommonWidgetNames.applyButton))
        compare(applied.length, 10)
        compare(applied[9], 1009)
    }

    function test_closingASheetReportsNothing_data() {
        return [
            { tag: "multi-select", type: "MultiSelectWidget", props: { items: ["a", "b"], multiSelect: true } },
            { tag: "search", type: "FilterWithSearchWidget", props: { maxSelected: 3 } },
            { tag: "entry", type: "FilterWithEnterWidget", props: {} }
        ]
    }

    function test_closingASheetReportsNothing(data) {
        const props = Object.assign({ source: callbacks, title: "T" }, data.props)
        NavigationService.openBottomSheet(data.type, props)
        compare(NavigationService.overlays.length, 1)
        tryVerify(() => Find.named(Overlay.overlay, CommonWidgetNames.applyButton) !== null)
        NavigationService.closeTopOverlay()
        compare(NavigationService.overlays.length, 0)
        compare(applyCalls, 0)
    }

    function test_applyInAShownSheetReportsAndCloses() {
        NavigationService.openBottomSheet("MultiSelectWidget",
                                          { items: ["a", "b"], multiSelect: true, source: callbacks, title: "T" })
        tryVerify(() => Find.named(Overlay.overlay, CommonWidgetNames.applyButton) !== null)
        waitForLayout()
        mouseClick(chipNamed(Overlay.overlay, "sheetChip", "b"))
        mouseClick(Find.named(Overlay.overlay, CommonWidgetNames.applyButton))
        compare(applied, ["b"])
        compare(NavigationService.overlays.length, 0)
    }
}
}
