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
    name: "Buttons"
    when: windowShown
    width: 400
    height: 400

    property int taps: 0
    function countTap() { taps += 1 }

    Component {
        id: buttonComponent
        DefaultTextButtonWidget {
            width: 200
            text: "Continue"
        }
    }

    Component {
        id: chipComponent
        BadgeChipWidget { text: "tag" }
    }

    Component {
        id: groupComponent
        GroupButtonsWidget { labels: ["Day", "Week", "Month"] }
    }

    function init() { taps = 0 }

    function test_disabledButtonShrinksButDoesNotFire() {
        const button = createTemporaryObject(buttonComponent, stage, { tapAction: countTap, isDisabled: true })
        const press = Find.named(button, CommonWidgetNames.pressAnimation)
        mousePress(button, 100, 25)
        tryVerify(() => press.scale < 1, 1000)
        tryCompare(press, "scale", WidgetStyles.pressedScale)
        mouseRelease(button, 100, 25)
        tryCompare(press, "scale", 1)
        compare(taps, 0)
        compare(Find.named(button, CommonWidgetNames.inkWellArea).cursorShape, Qt.ArrowCursor)
    }

    function test_loadingButtonShowsSpinnerAndStillFires() {
        const button = createTemporaryObject(buttonComponent, stage, { tapAction: countTap, isLoading: true })
        verify(Find.named(button, CommonWidgetNames.buttonSpinner).visible)
        verify(!Find.named(button, CommonWidgetNames.buttonText))
        mouseClick(button, 100, 25)
        compare(taps, 1)
    }

    function test_enabledButtonFiresWithPointerCursor() {
        const button = createTemporaryObject(buttonComponent, stage, { tapAction: countTap })
        verify(!Find.named(button, CommonWidgetNames.buttonSpinner).visible)
        compare(Find.named(button, CommonWidgetNames.buttonText).text, "Continue")
        compare(Find.named(button, CommonWidgetNames.inkWellArea).cursorShape, Qt.PointingHandCursor)
        mouseClick(button, 100, 25)
        compare(taps, 1)
    }

    function test_disableTypeOnlyColours() {
        const button = createTemporaryObject(buttonComponent, stage,
                                             { tapAction: countTap, type: WidgetEnums.ButtonType.disable })
        verify(Qt.colorEqual(Find.named(button, CommonWidgetNames.buttonBox).color, "#cbcbcb"))
        mouseClick(button, 100, 25)
        compare(taps, 1)
    }

    function test_withoutTapNoPressAnimationAndArrowCursor() {
        const button = createTemporaryObject(buttonComponent, stage)
        const press = Find.named(button, CommonWidgetNames.pressAnimation)
        mousePress(button, 100, 25)
        wait(WidgetStyles.pressDurationMs * 2)
        compare(press.scale, 1)
        mouseRelease(button, 100, 25)
        compare(Find.named(button, CommonWidgetNames.inkWellArea).cursorShape, Qt.ArrowCursor)
    }

    function test_chipRemoveIconOnlyWithCallback() {
        const plain = createTemporaryObject(chipComponent, stage)
        verify(!Find.named(plain, CommonWidgetNames.chipRemove).visible)
        const removable = createTemporaryObject(chipComponent, stage, { y: 100, removeAction: countTap })
        const icon = Find.named(removable, CommonWidgetNames.chipRemove)
        verify(icon.visible)
        mouseClick(icon)
        compare(taps, 1)
    }

    function test_groupButtons() {
        const group = createTemporaryObject(groupComponent, stage, { selectedIndex: -1 })
        for (let i = 0; i < 3; ++i)
            verify(!Find.named(group, "groupCell" + i).selected)
        let chosen = -1
        group.selectAction = function (index) { chosen = index }
        mouseClick(Find.named(group, CommonWidgetNames.groupCell2))
        compare(chosen, 2)
        group.selectedIndex = 1
        verify(Find.named(group, CommonWidgetNames.groupCell1).selected)
        verify(!Find.named(group, CommonWidgetNames.groupCell0).selected)
    }
}
}
