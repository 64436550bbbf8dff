import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// Bottom sheets, the menu sheet and the dialog frame.
Item {
    id: stage
    width: 500
    height: 600

TestCase {
    id: testCase
    name: "Sheets"
    when: windowShown

    property int cancels: 0

    Component {
        id: sheetComponent
        BaseBottomSheet {
            width: 500
            property real contentHeight: 100
            Rectangle { objectName: "sheetChild"; width: parent.width; height: contentHeight }
        }
    }

    Component {
        id: menuComponent
        ActionMenuBottomSheet { width: 500 }
    }

    Component {
        id: menuHeader
        Rectangle { objectName: "menuHeaderBox"; height: 40 }
    }

    Component {
        id: dialogComponent
        BaseAlertDialogs { title: "Title"; description: "Description" }
    }

    Component {
        id: hostComponent
        OverlayHost {}
    }

    function init() { cancels = 0 }

    function findAllNamed(item, name, into) {
        into = into || []
        if (item.objectName === name && item.visible)
            into.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findAllNamed(item.children[i], name, into)
        return into
    }

    function test_sheetIsAsTallAsItsContentUpToNinetyPercent() {
        const sheet = createTemporaryObject(sheetComponent, stage)
        // Handle 10 + 3 + 10, content, 30 below on the desktop.
        compare(sheet.height, 23 + 100 + 30)
        const child = Find.named(sheet, CommonWidgetNames.sheetChild)
        compare(child.width, 460)
        compare(child.mapToItem(sheet, 0, 0).x, 20)
        // Positioners lay out before the next frame.
        sheet.showHandle = false
        tryCompare(sheet, "height", 130)
        sheet.contentHeight = 2000
        compare(sheet.maxHeight, 0.9 * stage.Window.window.height)
        tryCompare(sheet, "height", sheet.maxHeight)
        verify(sheet.clip)
    }

    function test_menuSheetHandleAndTopPadding_data() {
        return [
            { tag: "desktop", isDesktop: true, handle: false, top: 20 },
            { tag: "phone", isDesktop: false, handle: true, top: 10 }
        ]
    }
    function test_menuSheetHandleAndTopPadding(data) {
        const menu = createTemporaryObject(menuComponent, stage, { isDesktop: data.isDesktop })
        compare(Find.named(menu, CommonWidgetNames.sheetHandle).visible, data.handle)
        compare(Find.named(menu, CommonWidgetNames.menuTopPadding).height, data.top)
        compare(Find.named(menu, CommonWidgetNames.menuEntries).mapToItem(menu, 0, 0).y, data.top + (data.handle ? 23 : 0))
    }

    function test_menuSheetShowsOnlyTheGroupsThatHaveButtons() {
        const menu = createTemporaryObject(menuComponent, stage, {
            header: menuHeader, cancelAction: () => cancels++
        })
        compare(findAllNamed(menu, "menuGroup").length, 0)
        verify(Find.named(menu, CommonWidgetNames.menuHeaderBox))
        const cancel = Find.named(menu, CommonWidgetNames.menuCancel)
        compare(Find.named(cancel, CommonWidgetNames.buttonText).text, Tr.actionMenuCancel)
        compare(cancel.type, WidgetEnums.ButtonType.quaternary)
        mouseClick(cancel)
        compare(cancels, 1)
        // Header, cancel: one 14-px gap.
        compare(Find.named(menu, CommonWidgetNames.menuEntries).height, 40 + 14 + cancel.height)

        menu.buttons = [{ text: "Copy", tapAction: () => {} }, { text: "Delete", tapAction: () => {} }]
        menu.tailButtons = [{ text: "Share", tapAction: () => {} }]
        let groups = []
        tryVerify(() => {
            groups = findAllNamed(menu, "menuGroup").sort((a, b) => a.y - b.y)
            return groups.length === 2 && groups[1].y > groups[0].y && cancel.y > groups[1].y
        })
        compare(groups[0].buttons.length, 2)
        compare(groups[1].buttons[0].text, "Share")
        compare(groups[1].y - (groups[0].y + groups[0].height), 14)
    }

    function test_dialogShowsItsButtonOnlyWithTextAndCallback() {
        const dialog = createTemporaryObject(dialogComponent, stage, { buttonTapAction: () => cancels++ })
        compare(dialog.color, "#1e2127")
        compare(Find.named(dialog, CommonWidgetNames.informationTitle).horizontalAlignment, Text.AlignHCenter)
        verify(!Find.named(dialog, CommonWidgetNames.divider).visible)
        verify(!Find.named(dialog, CommonWidgetNames.informationAction).visible)
        dialog.buttonText = "OK"
        verify(Find.named(dialog, CommonWidgetNames.divider).visible)
        mouseClick(Find.named(dialog, CommonWidgetNames.informationAction))
        compare(cancels, 1)
    }
    // The desktop's panel sheet slides up over its own backdrop; a tap on
    // the backdrop slides it out and closes it.
    function test_aBackdropTapClosesThePanelSheet() {
        createTemporaryObject(hostComponent, stage)
        compare(Adaptive.isDesktop, true)
        Adaptive.showAdaptivePanelBottomSheet("ActionMenuBottomSheet", { isDesktop: true })
        compare(NavigationService.overlays.length, 1)
        compare(NavigationService.overlays[0].kind, "panelSheet")
        let overlay = null
        tryVerify(() => {
            overlay = Find.named(stage.Window.window.contentItem, CommonWidgetNames.panelBottomSheetOverlay)
            return overlay !== null && overlay.progress === 1
        })
        compare(overlay.width, stage.Window.window.width)
        compare(overlay.height, stage.Window.window.height)
        const sheet = Find.named(overlay, CommonWidgetNames.actionMenuBottomSheet)
        compare(sheet.mapToItem(overlay, 0, sheet.height).y, overlay.height)
        verify(!Find.named(sheet, CommonWidgetNames.sheetHandle).visible)
        mouseClick(overlay, 100, 30)
        verify(overlay.closing)
        tryVerify(() => NavigationService.overlays.length === 0)
    }
    // Groups the menu takes away (a new model, the sheet going) leave no
    // script error behind.
    function test_groupsThatGoLeaveNoScriptError() {
        failOnWarning(/TypeError|ReferenceError|Cannot read property/)
        const sheet = createTemporaryObject(menuComponent, stage)
        sheet.buttons = [{ text: "One", tapAction: function () {} }, { text: "Two", tapAction: function () {} }]
        sheet.tailButtons = [{ text: "Three", tapAction: function () {} }]
        compare(findAllNamed(sheet, "menuGroup").length, 2)
        compare(findAllNamed(sheet, "menuGroup")[0].width, findAllNamed(sheet, "menuEntries")[0].width)
        sheet.headButtons = [{ text: "Head", tapAction: function () {} }]
        sheet.buttons = []
        compare(findAllNamed(sheet, "menuGroup").length, 2)
        wait(0)
        sheet.destroy()
        wait(0)

        // Shown over the window and closed again, as the proxy menus are.
        createTemporaryObject(hostComponent, stage)
        for (const opening of ["panel", "sheet"]) {
            const menu = { isDesktop: true, buttons: [{ text: "One", tapAction: function () {} }] }
            if (opening === "panel")
                Adaptive.showAdaptivePanelBottomSheet("ActionMenuBottomSheet", menu)
            else
                NavigationService.openBottomSheet("ActionMenuBottomSheet", menu)
            tryVerify(() => Find.named(stage.Window.window.contentItem, CommonWidgetNames.actionMenuBottomSheet) !== null)
            NavigationService.closeTopOverlay()
            tryVerify(() => Find.named(stage.Window.window.contentItem, CommonWidgetNames.actionMenuBottomSheet) === null)
            wait(50)
        }
    }

    // A second popup leaves the first one open.
    function test_aSecondPopupKeepsTheFirst() {
        createTemporaryObject(hostComponent, stage)
        NavigationService.openBottomSheet("ActionMenuBottomSheet", { isDesktop: false })
        NavigationService.openAlertDialog("BaseAlertDialogs", { title: "Title" })
        compare(NavigationService.overlays.length, 2)
        tryVerify(() => Find.named(stage.Window.window.contentItem, CommonWidgetNames.baseAlertDialogs) !== null)
        wait(50)
        compare(NavigationService.overlays.length, 2)
        verify(Find.named(stage.Window.window.contentItem, CommonWidgetNames.actionMenuBottomSheet))
        NavigationService.closeTopOverlay()
        compare(NavigationService.overlays.length, 1)
        NavigationService.closeTopOverlay()
        compare(NavigationService.overlays.length, 0)
    }
}
}
