import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The paginated list: its rows, its spinner and when it asks for more.
Item {
    id: stage
    width: 400
    height: 600

TestCase {
    id: testCase
    name: "PaginatedList"
    when: windowShown

    property int asks: 0
    property int created: 0

    Component {
        id: rowsComponent
        ListModel {}
    }

    Component {
        id: listComponent
        PaginatedListView {
            width: 400
            height: 500
            loadMoreAction: () => testCase.asks++
            itemDelegate: Component {
                Rectangle {
                    required property int index
                    required property string title
                    objectName: "item" + index
                    height: 50
                    Component.onCompleted: testCase.created++
                    color: "#202020"
                }
            }
            separatorDelegate: Component {
                Rectangle { objectName: "separator"; height: 1; color: "#ffffff" }
            }
        }
    }

    function init() {
        asks = 0
        created = 0
    }

    function rowsOf(count) {
        const model = createTemporaryObject(rowsComponent, stage)
        for (let i = 0; i < count; ++i)
            model.append({ title: "Row " + i })
        return model
    }


    function test_whileLoadingTheSpinnerFollowsTheLastRowWithoutASeparator() {
        const list = createTemporaryObject(listComponent, stage, { model: rowsOf(3), isLoading: true })
        const view = list.listView
        compare(list.itemCount, 3)
        compare(view.count, 3, "the spinner is no row")
        view.forceLayout()
        const spinner = view.footerItem
        compare(spinner.objectName, "paginatedSpinner")
        compare(spinner.height, 52)
        verify(!Find.named(spinner, CommonWidgetNames.paginatedSeparator))
        const last = view.itemAtIndex(2)
        compare(spinner.y, last.y + last.height, "no separator before the spinner")
        verify(!Find.named(view.itemAtIndex(0), CommonWidgetNames.paginatedSeparator).visible, "none above the first row")
        if (view.highlightItem)
            verify(!Find.named(view.highlightItem, CommonWidgetNames.paginatedSeparator)
                   || !Find.named(view.highlightItem, CommonWidgetNames.paginatedSeparator).visible, "nor above the highlight")
        verify(Find.named(view.itemAtIndex(1), CommonWidgetNames.paginatedSeparator).visible)
        verify(Find.named(view.itemAtIndex(1), CommonWidgetNames.separator))
        compare(view.itemAtIndex(1).y, view.itemAtIndex(0).height + 1, "the separator between the rows")
        compare(view.itemAtIndex(1).objectName, "item1", "the row's index reaches its delegate")
        compare(view.itemAtIndex(1).title, "Row 1")
        compare(view.itemAtIndex(1).width, view.width)
        list.isLoading = false
        compare(view.count, 3)
        verify(view.footerItem === null)
    }

    // A row scrolled partly out of the view is cut at the view's edge: it
    // never draws over what stands above the list (a page's bar, a header).
    function test_aRowScrolledPastTheTopIsCutAtTheListsEdge() {
        const list = createTemporaryObject(listComponent, stage, { model: rowsOf(30), y: 100, height: 300 })
        const view = list.listView
        waitForRendering(view)
        // The first row is 50 high: 30 of it lies above the list.
        view.contentY = view.originY + 20
        waitForRendering(view)
        const image = grabImage(stage)
        verify(Qt.colorEqual(image.pixel(200, 110), "#202020"), "the row inside the list is drawn")
        verify(!Qt.colorEqual(image.pixel(200, 90), "#202020"), "nothing of it above the list")
    }

    function test_asksWithinTwoHundredPixelsOfTheEndAndNotWhileLoading() {
        // 100 rows of 51 px in a 500 px view: the end is at 4599.
        const list = createTemporaryObject(listComponent, stage, { model: rowsOf(100) })
        const view = list.listView
        waitForRendering(view)
        view.contentY = 3000
        wait(0)
        compare(asks, 0)
        view.contentY = 4400
        tryCompare(testCase, "asks", 1)
        // Every qualifying movement asks again; the owner ignores extra asks.
        view.contentY = 4500
        tryCompare(testCase, "asks", 2)
        list.isLoading = true
        view.contentY = 4450
        wait(0)
        compare(asks, 2)
    }

    function test_aListShorterThanItsViewAsksAtTheFirstMovement() {
        const list = createTemporaryObject(listComponent, stage, { model: rowsOf(2) })
        wait(0)
        compare(asks, 0)
        mouseDrag(list.listView, 200, 100, 0, 60)
        tryVerify(() => asks >= 1)
    }

    function test_aNewPageKeepsThePositionAndTheDelegates() {
        const rows = rowsOf(100)
        const list = createTemporaryObject(listComponent, stage, { model: rows, isLoading: true })
        const view = list.listView
        waitForRendering(view)
        view.contentY = 2000
        view.forceLayout()
        const shown = view.itemAt(10, 2100)
        for (let i = 0; i < 100; ++i)
            rows.append({ title: "Row " + (100 + i) })
        list.isLoading = false
        view.forceLayout()
        compare(view.contentY, 2000)
        verify(view.itemAt(10, 2100) === shown)
        compare(view.count, 200)
    }
    // Scrolling through all rows reuses the contents of the rows that left
    // the view, which still show their own row's data.
    function test_contentsAreReusedAndFollowTheirRows() {
        const rows = rowsOf(300)
        const list = createTemporaryObject(listComponent, stage, { model: rows })
        const view = list.listView
        waitForRendering(view)
        for (let y = 0; y < 300 * 51 - 500; y += 500) {
            view.contentY = y
            view.forceLayout()
        }
        verify(created < 40, created + " contents for about ten rows in view")
        const content = view.itemAt(10, view.contentY + 10)
        compare(content.title, "Row " + content.index)
        rows.setProperty(content.index, "title", "Changed")
        compare(content.title, "Changed")
    }
}
}
