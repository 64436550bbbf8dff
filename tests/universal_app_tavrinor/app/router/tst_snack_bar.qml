import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

TestCase {
    name: "SnackBar"
    width: 890
    height: 625
    when: windowShown
    visible: true  // taps and visibility need a shown item

    Component {
        id: hostComponent
        Item {
            anchors.fill: parent
            SnackBarHost {}
        }
    }

    function cleanup() {
        TestControl.setTimeScale(1)
    }

    function test_withoutAHostNothingShowsAndTheMissingContextIsLogged() {
        TestControl.clearLog()
        TestControl.showSnackBar("x")
        compare(NavigationService.snackBars.visible, false)
        verify(TestControl.logged("Ошибка: не удалось получить контекст для Snackbar."))
    }

    function test_oneAtATimeEachClosingAfterItsScaledDuration() {
        TestControl.setTimeScale(0.05)  // 3 s → 150 ms
        const holder = createTemporaryObject(hostComponent, this)
        const bar = findChild(holder, "snackBar")
        verify(bar)
        TestControl.showSnackBar("x")
        TestControl.showSnackBar("y")
        verify(bar.visible)
        compare(bar.text, "x")
        compare(bar.type, "normal")
        compare(findChild(holder, "snackBarText").text, "x")
        tryCompare(bar, "text", "y", 2000)
        verify(bar.visible)
        tryCompare(bar, "visible", false, 2000)
    }

    function test_theCloseActionHidesTheSnackBar() {
        const holder = createTemporaryObject(hostComponent, this)
        const bar = findChild(holder, "snackBar")
        TestControl.showSnackBar("to close")
        verify(bar.visible)
        waitForRendering(holder)
        const close = findChild(holder, "snackBarClose")
        mouseClick(close)
        compare(bar.visible, false)
    }
}
