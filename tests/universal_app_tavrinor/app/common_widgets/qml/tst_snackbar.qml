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
    name: "SnackBar"
    when: windowShown
    width: 500
    height: 200

    property int closes: 0

    Component {
        id: snackComponent
        SnackBarWidget {}
    }

    function init() { closes = 0 }

    function test_longTextIsCutToTwoLinesAndTheBodyStaysNarrow() {
        const longText = "The first line of a long message that goes on, "
                       + "the second line of it that goes on as well, "
                       + "and a third line that must not be shown at all"
        const bar = createTemporaryObject(snackComponent, stage, { text: longText, durationSeconds: 600 })
        const label = Find.named(bar, CommonWidgetNames.snackBarText)
        compare(label.lineCount, 2)
        verify(label.truncated)
        verify(label.height <= 2 * label.lineHeight + 0.5)
        const body = Find.named(bar, CommonWidgetNames.snackBarBody)
        verify(body.width <= 336)
        verify(body.width >= 251)
        verify(bar.width === 360)
    }

    function test_closesAfterItsScaledTime() {
        TestControl.setTimeScale(0.01)
        const bar = createTemporaryObject(snackComponent, stage,
                                          { text: "Saved", durationSeconds: 3, closeAction: function () { closes += 1 } })
        verify(bar.visible)
        tryCompare(bar, "visible", false, 2000)
        compare(closes, 1)
        TestControl.setTimeScale(1)
    }

    function test_closeIconCallsOnClose() {
        const bar = createTemporaryObject(snackComponent, stage,
                                          { text: "Error", type: WidgetEnums.SnackBarType.error, durationSeconds: 600,
                                            closeAction: function () { closes += 1 } })
        verify(Qt.colorEqual(Find.named(bar, CommonWidgetNames.snackBarAccent).color, "#ec3641"))
        mouseClick(Find.named(bar, CommonWidgetNames.snackBarClose))
        compare(closes, 1)
        verify(!bar.visible)
    }
}
}
