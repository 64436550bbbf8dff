import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The page frame, the app bar and the scroll bar.
Item {
    id: stage
    width: 800
    height: 600

TestCase {
    id: testCase
    name: "Frame"
    when: windowShown

    property int taps: 0

    Component {
        id: barComponent
        CustomAppBar {}
    }

    Component {
        id: customTitle
        Rectangle { objectName: "customTitle"; implicitWidth: 700; implicitHeight: 20; color: "red" }
    }

    Component {
        id: trailingComponent
        Rectangle { objectName: "trailingBox"; implicitWidth: 900; implicitHeight: 20 }
    }

    Component {
        id: scaffoldComponent
        MainScaffoldScreen {
            width: 400
            height: 300
            body: Rectangle { objectName: "bodyBox"; color: "blue" }
        }
    }

    Component {
        id: headerComponent
        Rectangle { objectName: "headerBox"; height: 44 }
    }

    Component {
        id: scrollComponent
        CustomScrollBar {
            id: scroll
            width: 200
            height: 300
            flickable: list
            ListView {
                id: list
                anchors.fill: parent
                model: 100
                delegate: Rectangle { width: 200; height: 30 }
            }
        }
    }

    Component {
        id: shortScrollComponent
        CustomScrollBar {
            width: 200
            height: 300
            flickable: shortList
            property alias rows: shortList.model
            ListView {
                id: shortList
                anchors.fill: parent
                model: 3
                delegate: Rectangle { width: 200; height: 30 }
            }
        }
    }

    function init() { taps = 0 }

    // w = the window's width; the sides get (w - min(text width, w/2) - 40) / 2.
    function test_appBarLongTitleWrapsToThreeLinesAndSplitsTheRest_data() {
        const longTitle = "A title of a page that is far too long to stand on one line of the bar, "
                     + "so it wraps, and wraps again, and still goes on until it is cut off at last "
                     + "with an ellipsis somewhere in its third line of text"
        return [
            { tag: "text", title: { text: longTitle }, custom: false },
            { tag: "custom widget", title: { text: longTitle, widget: customTitle }, custom: true }
        ]
    }
    function test_appBarLongTitleWrapsToThreeLinesAndSplitsTheRest(data) {
        const w = stage.Window.window.width
        const bar = createTemporaryObject(barComponent, stage, {
            title: data.title, trailing: trailingComponent,
            leading: { iconPath: "assets/icons/arrowleft.svg", text: "Back to the list of everything", tapAction: () => taps++ }
        })
        compare(bar.height, 44)
        verify(bar.calculateTextWidth(data.title.text, AppTheme.textScheme.body16Bold) > w / 2)
        compare(bar.sideWidth, (w - w / 2 - 40) / 2)
        verify(Find.named(bar, CommonWidgetNames.appBarLeading).width <= bar.sideWidth)
        compare(Find.named(bar, CommonWidgetNames.appBarTrailing).width, bar.sideWidth)
        if (data.custom) {
            const title = Find.named(bar, CommonWidgetNames.customTitle)
            verify(title)
            compare(title.width, 700)  // not held to half the width
            verify(!Find.named(bar, CommonWidgetNames.appBarTitleText))
            const loader = Find.named(bar, CommonWidgetNames.appBarTitle)
            compare(loader.x + loader.width / 2, bar.width / 2)
        } else {
            const text = Find.named(bar, CommonWidgetNames.appBarTitleText)
            compare(text.width, w / 2)
            compare(text.lineCount, 3)
            verify(text.truncated)
        }
        mouseClick(Find.named(bar, CommonWidgetNames.appBarLeading))
        compare(taps, 1)
    }

    function test_appBarShortTitleLeavesWiderSides() {
        const w = stage.Window.window.width
        const bar = createTemporaryObject(barComponent, stage, { title: { text: "Orders" } })
        const textWidth = bar.calculateTextWidth("Orders", AppTheme.textScheme.body16Bold)
        verify(textWidth > 0 && textWidth < w / 2)
        compare(bar.sideWidth, (w - textWidth - 40) / 2)
        compare(Find.named(bar, CommonWidgetNames.appBarTitleText).lineCount, 1)
        verify(!Find.named(bar, CommonWidgetNames.appBarLeading).visible)
        // A style of its own is measured in that style.
        bar.title = { text: "Orders", style: AppTheme.textScheme.compact11Regular }
        verify(bar.titleWidth < textWidth)
    }

    function test_scaffoldStacksHeaderAboveBodyOnTheChosenPicture() {
        const page = createTemporaryObject(scaffoldComponent, stage)
        const body = Find.named(page, CommonWidgetNames.bodyBox)
        compare(body.y, 0)
        compare(body.height, 300)
        verify(!Find.named(page, CommonWidgetNames.scaffoldBackground).visible)
        page.header = headerComponent
        compare(Find.named(page, CommonWidgetNames.scaffoldBody).y, 44)
        compare(Find.named(page, CommonWidgetNames.scaffoldBody).height, 256)
        page.showBackground = true
        compare(Find.named(page, CommonWidgetNames.scaffoldBackground).source, "assets/images/background_desktop.png")
        page.phoneBackground = true
        compare(Find.named(page, CommonWidgetNames.scaffoldBackground).source, "assets/images/background.png")
        tryCompare(Find.named(page, CommonWidgetNames.scaffoldBackground), "loaded", true)
    }

    function test_scrollBarAppearsAfterTheFirstFrame() {
        const scroll = createTemporaryObject(scrollComponent, stage)
        verify(!scroll.ready)
        verify(!Find.named(scroll, CommonWidgetNames.customScrollBarBar).visible)
        tryCompare(scroll, "ready", true)
        const bar = Find.named(scroll, CommonWidgetNames.customScrollBarBar)
        verify(bar.visible)
        compare(bar.width, 3)
        compare(bar.contentItem.color, "#fac637")
        compare(bar.background.color, "#4f4f4f")
        // 100 rows of 30 px: the thumb would be 30 px; at least 24 in any case.
        verify(bar.contentItem.height >= 24)
        const list = scroll.children[0].children[0]
        list.contentY = 1350
        compare(bar.position, 0.45)
    }

    // A list that fits has no bar beside it; one that grows past its room gets it.
    function test_scrollBarShowsOnlyWhileTheContentOverflows() {
        const scroll = createTemporaryObject(shortScrollComponent, stage)
        tryCompare(scroll, "ready", true)
        const bar = Find.named(scroll, CommonWidgetNames.customScrollBarBar)
        waitForRendering(scroll)
        verify(!bar.visible, "three rows fit")
        scroll.rows = 100
        tryVerify(() => bar.visible, 1000, "a hundred rows overflow")
        scroll.rows = 10
        tryVerify(() => !bar.visible, 1000, "ten rows of 30 px fill 300 px exactly")
    }
}
}
