import QtQuick
import QtTest
import Tavrinor

TestCase {
    name: "PanelNavigator"
    width: 890
    height: 625
    when: windowShown
    visible: true  // taps and visibility need a shown item

    Component {
        id: panelComponent
        PanelHost {
            width: 360
            height: 600
        }
    }

    function test_popOnTheFirstPageDoesNothing() {
        const panel = createTemporaryObject(panelComponent, this)
        const navigator = findChild(panel, "panelNavigator")
        compare(PanelNavigator.depth, 1)
        compare(navigator.depth, 1)
        PanelNavigator.pop()
        compare(PanelNavigator.depth, 1)
        compare(navigator.depth, 1)
        verify(findChild(panel, "myProxyScreen"))

        PanelNavigator.open("/notes")
        compare(navigator.depth, 2)
        verify(findChild(panel, "notesScreen"))
        PanelNavigator.pop()
        compare(navigator.depth, 1)
    }

    function test_aTapOnTheTopStripKeepsTheSheetOneBelowClosesIt() {
        const panel = createTemporaryObject(panelComponent, this)
        const sheet = findChild(panel, "panelSheet")
        compare(sheet.visible, false)
        PanelNavigator.openSheet("ScreenPlaceholder", {}, Qt.rgba(0, 0, 0, 0.5))
        verify(sheet.visible)
        waitForRendering(panel)
        mouseClick(panel, 100, 51)
        verify(sheet.visible)
        mouseClick(panel, 100, 10)
        verify(sheet.visible)
        mouseClick(panel, 100, 53)
        compare(sheet.visible, false)
        compare(PanelNavigator.sheet.key, undefined)
    }

    function test_aTapOnTheSheetsBodyKeepsItOpenOneOnTheBarrierClosesIt() {
        const panel = createTemporaryObject(panelComponent, this)
        const sheet = findChild(panel, "panelSheet")
        // A sheet 300 px high at the bottom of the 600 px panel, over the barrier.
        PanelNavigator.openSheet("ScreenPlaceholder", { implicitHeight: 300 }, Qt.rgba(0, 0, 0, 0.5))
        verify(sheet.visible)
        waitForRendering(panel)
        mouseClick(panel, 180, 450)
        verify(sheet.visible)
        mouseClick(panel, 180, 302)
        verify(sheet.visible)
        mouseClick(panel, 180, 298)
        compare(sheet.visible, false)
        compare(PanelNavigator.sheet.key, undefined)
    }
}
