import QtQuick
import QtTest
import Tavrinor

// Dialogs stand where their caller placed them.
Item {
    id: stage
    width: 890
    height: 625

    TestCase {
        name: "OverlayHost"
        when: windowShown

        Component {
            id: hostComponent
            OverlayHost {}
        }

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function shownDialog() {
            let dialog = null
            tryVerify(() => {
                dialog = findNamed(stage.Window.window.contentItem, "baseAlertDialogs")
                return dialog !== null && dialog.width > 0
            })
            waitForRendering(dialog)
            return dialog
        }

        function cleanup() {
            while (NavigationService.overlays.length > 0)
                NavigationService.closeTopOverlay()
        }

        function test_placement_data() {
            return [
                { tag: "centred by default", open: () => NavigationService.openAlertDialog("BaseAlertDialogs",
                      { title: "Title", description: "Text" }), placement: "center", right: -1 },
                { tag: "right edge, the default margin", open: () => NavigationService.openPlacedDialog(
                      "BaseAlertDialogs", { title: "Title", description: "Text" }, true,
                      WidgetEnums.DialogEdge.rightEdge), placement: "rightEdge", right: 40 },
                { tag: "right edge, a margin of its own", open: () => NavigationService.openPlacedDialog(
                      "BaseAlertDialogs", { title: "Title", description: "Text" }, false,
                      WidgetEnums.DialogEdge.rightEdge, 12), placement: "rightEdge", right: 12 },
            ]
        }

        function test_placement(data) {
            createTemporaryObject(hostComponent, stage)
            data.open()
            compare(NavigationService.overlays.length, 1)
            compare(NavigationService.overlays[0].placement, data.placement)
            const dialog = shownDialog()
            const window = stage.Window.window
            const topLeft = dialog.mapToItem(null, 0, 0)
            // Centred vertically either way.
            fuzzyCompare(topLeft.y + dialog.height / 2, window.height / 2, 1)
            if (data.right < 0)
                fuzzyCompare(topLeft.x + dialog.width / 2, window.width / 2, 1)
            else
                fuzzyCompare(window.width - (topLeft.x + dialog.width), data.right, 1)
        }

        // The barrier's rule stays the caller's: a dismissible dialog at the
        // edge closes on a tap outside it, a non-dismissible one does not.
        function test_aTapOutsideClosesOnlyADismissibleDialog() {
            createTemporaryObject(hostComponent, stage)
            NavigationService.openPlacedDialog("BaseAlertDialogs", { title: "Title" }, false,
                                               WidgetEnums.DialogEdge.rightEdge)
            shownDialog()
            mouseClick(stage, 20, 20)
            wait(50)
            compare(NavigationService.overlays.length, 1)
            NavigationService.closeTopOverlay()
            tryVerify(() => findNamed(stage.Window.window.contentItem, "baseAlertDialogs") === null)

            NavigationService.openPlacedDialog("BaseAlertDialogs", { title: "Title" }, true,
                                               WidgetEnums.DialogEdge.rightEdge)
            shownDialog()
            mouseClick(stage, 20, 20)
            tryVerify(() => NavigationService.overlays.length === 0)
        }
    }
}
