import QtQuick
import Tavrinor

// A list that asks its owner for the next page: a ListView over `model` (a
// list model) whose rows come from `itemDelegate` with `separatorDelegate`
// between them; while `isLoading` a loading row follows the last item,
// without a separator before it. Every movement of the content within
// 200 px of the end calls `loadMoreAction` unless a page is loading (the
// owner ignores a request it does not want); a movement during layout asks
// after it. An item delegate that declares `property int index` and
// `property var model` gets the row's index and its roles as a map
// (`model.ip`), again after every change of the rows. Contents are reused
// as rows scroll by; keep them light (no effect per row).
Item {
    id: root
    objectName: "paginatedListView"

    property alias model: rows.source
    property alias isLoading: rows.isLoading
    readonly property int itemCount: rows.itemCount
    property var loadMoreAction: null
    property Component itemDelegate: null
    property Component separatorDelegate: null
    property real topPadding: 0
    property real bottomPadding: 0
    property real leftPadding: 0
    property real rightPadding: 0
    property int boundsBehavior: Flickable.DragAndOvershootBounds
    property bool showScrollbar: false
    readonly property ListView listView: list

    function checkLoadMore() {
        // Rows not laid out yet: there is no position to judge.
        if (list.count > 0 && list.contentHeight <= 0)
            return
        if (!rows.shouldLoadMore(rows.isLoading, list.contentY - list.originY + list.topMargin,
                                               Math.max(0, list.contentHeight + list.topMargin + list.bottomMargin - list.height)))
            return
        if (list.moving)
            fireLoadMore()
        else
            Qt.callLater(fireLoadMore)
    }

    function fireLoadMore() {
        if (typeof root.loadMoreAction === "function")
            root.loadMoreAction()
    }

    PaginatedRowsModel {
        id: rows
    }

    CustomScrollBar {
        anchors.fill: parent
        flickable: root.showScrollbar ? list : null

        ListView {
            id: list
            objectName: "paginatedList"
            anchors.fill: parent
            anchors.leftMargin: root.leftPadding
            anchors.rightMargin: root.rightPadding
            topMargin: root.topPadding
            bottomMargin: root.bottomPadding
            boundsBehavior: root.boundsBehavior
            model: rows
            reuseItems: true
            onContentYChanged: root.checkLoadMore()

            // Sized from its two parts at once (no positioner), so the view
            // knows a row's height as soon as it makes the row.
            delegate: Item {
                id: row
                objectName: isLoadingRow ? "paginatedLoadingRow" : "paginatedRow"
                width: ListView.view.width
                height: content.height + (separator.item ? separator.height : 0)
                readonly property int rowIndex: index

                Loader {
                    id: content
                    width: parent.width
                    sourceComponent: isLoadingRow ? loadingSpinner : root.itemDelegate
                    // The row's data reach a content that declares them.
                    onLoaded: {
                        if (item.hasOwnProperty("index"))
                            item.index = Qt.binding(() => row.rowIndex)
                        if (item.hasOwnProperty("model"))
                            item.model = Qt.binding(() => {
                                void rows.revision
                                return rows.rowData(row.rowIndex)
                            })
                    }
                }

                Loader {
                    id: separator
                    objectName: "paginatedSeparator"
                    y: content.height
                    width: parent.width
                    active: !isLoadingRow && index < root.itemCount - 1 && root.separatorDelegate !== null
                    sourceComponent: root.separatorDelegate
                }
            }
        }
    }

    Component {
        id: loadingSpinner
        Item {
            objectName: "paginatedSpinner"
            implicitHeight: 20 + 32

            LoadingIndicator {
                anchors.centerIn: parent
                size: 20
                strokeWidth: 3
                color: AppTheme.white
            }
        }
    }
}
