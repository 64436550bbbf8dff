import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The allowed IPs and tags pages over a fake settings store in the route scope.
TestCase {
    id: testCase
    name: "ChipPages"
    width: 800
    height: 640
    when: windowShown
    visible: true

    FakeSettingsPageStore {
        id: store
    }

    QtObject {
        id: scope
        function get(name) { return name === "SettingsStore" ? store : null }
    }

    Component {
        id: accessIpComponent
        AccessIpScreen {
            width: 700
            height: 600
            routeScope: scope
        }
    }

    Component {
        id: tagsComponent
        TagsProxyScreen {
            width: 700
            height: 600
            routeScope: scope
        }
    }

    // A chip list over rows as any model gives them.
    Component {
        id: chipListComponent
        ChipListWidget {
            width: 400
            height: 200
            idRole: "tagId"
            colorRole: "color"
            model: ListModel {
                ListElement { tagId: 1; value: "odd"; color: "purple" }
                ListElement { tagId: 2; value: "hot"; color: "red" }
            }
        }
    }

    function init() {
        store.setValues({})
        store.setAccessIps([])
        store.setTags([])
        store.ipController.clear()
        store.tagController.clear()
        store.clearCalls()
    }

    // The bottom block stands in place once the page has been laid out.
    function laidOut(page) {
        const field = findChild(page, "tagField") || findChild(page, "accessIpField")
        tryVerify(() => field.height > 0 && field.mapToItem(page, 0, 0).y > 100, 1000, "the field laid out")
        return page
    }

    function chips(page) {
        const found = []
        const walk = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === "settingsChip")
                    found.push(child)
                walk(child)
            }
        }
        walk(page)
        return found
    }

    function numbered(count) {
        const entries = []
        for (let i = 1; i <= count; ++i)
            entries.push({ id: i, value: "10.0." + Math.floor(i / 250) + "." + (i % 250) })
        return entries
    }

    // ---- allowed IPs

    function test_accessIpShowsFivePlaceholdersWhileTheInitialLoadRuns() {
        store.setValues({ isInitUser: true })
        const page = createTemporaryObject(accessIpComponent, testCase)
        const loading = findChild(page, "accessIpLoading")
        verify(loading.visible)
        verify(!findChild(page, "accessIpContent").visible)
        const shimmers = findChild(loading, "shimmerList")
        compare(shimmers.count, 5)
        compare(shimmers.boxHeight, 66)
        store.setValues({})
        verify(!loading.visible)
        verify(findChild(page, "accessIpContent").visible)
    }

    function test_addWithAnEmptyFieldCallsNothing() {
        const page = laidOut(createTemporaryObject(accessIpComponent, testCase))
        mouseClick(findChild(page, "accessIpAddButton"))
        compare(store.calls, [])
    }

    function test_addSendsTheTextAsTyped() {
        const page = laidOut(createTemporaryObject(accessIpComponent, testCase))
        // Not checked here: the backend decides what it accepts.
        store.ipController.text = "203.0.113.*"
        mouseClick(findChild(page, "accessIpAddButton"))
        compare(store.calls, ["createAccessIP 203.0.113.*"])
    }

    function test_theHintAndTheDelayAreShown() {
        const page = createTemporaryObject(accessIpComponent, testCase)
        verify(findChild(page, "accessIpHint").text.indexOf("203.0.113.57") >= 0)
        compare(findChild(page, "accessIpDelay").text, "Applying changes may take up to 10 minutes")
    }

    function test_aChipsCloseDeletesItsEntryWithoutAQuestion() {
        store.setAccessIps([{ id: 4, value: "10.0.0.4" }, { id: 9, value: "10.0.0.9" }])
        const page = laidOut(createTemporaryObject(accessIpComponent, testCase))
        const shown = chips(page)
        compare(shown.length, 2)
        compare(findChild(shown[1], "chipText").text, "10.0.0.9")
        mouseClick(findChild(shown[1], "chipRemove"))
        compare(store.calls, ["deleteAccessIP 9"])
    }

    function test_scrollingNearTheEndLoadsTheNextPageButNotWhileOneLoads() {
        store.setAccessIps(numbered(300))
        const page = createTemporaryObject(accessIpComponent, testCase)
        const list = findChild(page, "accessipListWidget")
        verify(list.contentHeight > list.height + 400, "the chips overflow the list")
        list.contentY = 50  // far from the end
        compare(store.calls, [])
        list.contentY = list.contentHeight - list.height - 150
        compare(store.calls, ["loadAccessips"])

        store.clearCalls()
        store.setValues({ isLoadingPaginationAccessip: true })
        verify(findChild(page, "chipPageLoading").visible)
        list.contentY = list.contentHeight - list.height - 100
        compare(store.calls, [], "no page while one loads")
    }

    function test_markupInAnEntryIsShownAsWritten() {
        store.setAccessIps([{ id: 1, value: "<i>x</i>" }])
        const page = createTemporaryObject(accessIpComponent, testCase)
        const text = findChild(chips(page)[0], "chipText")
        compare(text.text, "<i>x</i>")
        compare(text.textFormat, Text.PlainText)
    }

    // ---- tags

    function test_addingATagNeedsANameAndAColour() {
        const page = laidOut(createTemporaryObject(tagsComponent, testCase))
        store.clearCalls()
        store.tagController.text = "home"
        mouseClick(findChild(page, "tagAddButton"))
        compare(store.calls, [], "no colour chosen: nothing")

        mouseClick(findChild(page, "tagSwatch_red"))
        compare(store.calls, ["selectedColor 2"])
        mouseClick(findChild(page, "tagAddButton"))
        compare(store.calls, ["selectedColor 2", "createTeg home 2"])

        store.clearCalls()
        store.tagController.clear()
        mouseClick(findChild(page, "tagAddButton"))
        compare(store.calls, [], "no name: nothing")
    }

    function test_theChosenSwatchIsRinged() {
        const page = laidOut(createTemporaryObject(tagsComponent, testCase))
        const names = ["green", "blue", "red", "orange"]
        for (const name of names)
            verify(!findChild(findChild(page, "tagSwatch_" + name), "swatchRing").visible, name)
        mouseClick(findChild(page, "tagSwatch_orange"))
        compare(store.tagColorSelected, 3)
        for (const name of names)
            compare(findChild(findChild(page, "tagSwatch_" + name), "swatchRing").visible, name === "orange", name)
        compare(findChild(findChild(page, "tagSwatch_green"), "swatchFill").color, SettingsRows.tagForeground("green"))
    }

    function test_aTagIsDrawnInItsColoursAndAnUnknownColourInBlue() {
        const list = createTemporaryObject(chipListComponent, testCase)
        const shown = chips(list)
        compare(shown.length, 2)
        compare(shown[0].textColor, SettingsRows.tagForeground("blue"))
        compare(shown[0].backgroundColor, SettingsRows.tagBackground("blue"))
        compare(shown[1].textColor, SettingsRows.tagForeground("red"))
        verify(shown[1].textColor !== shown[0].textColor)

        store.setTags([{ id: 7, value: "work", color: "orange" }])
        const page = createTemporaryObject(tagsComponent, testCase)
        const tag = chips(page)[0]
        compare(tag.textColor, SettingsRows.tagForeground("orange"))
        mouseClick(findChild(tag, "chipRemove"))
        compare(store.calls, ["deleteTeg 7"])
    }

    function test_theTagsPageAsksForTheFirstPageOnlyWhenEmptyAndIdle() {
        let page = createTemporaryObject(tagsComponent, testCase)
        compare(store.calls, ["fetchTags"])
        page.destroy()

        store.clearCalls()
        store.setTags([{ id: 7, value: "work", color: "green" }])
        page = createTemporaryObject(tagsComponent, testCase)
        compare(store.calls, [])
        page.destroy()

        store.setTags([])
        store.setValues({ isInitUser: true })
        page = createTemporaryObject(tagsComponent, testCase)
        verify(findChild(page, "tagsLoading").visible)
        compare(store.calls, [], "the initial load asks itself")
    }
}
