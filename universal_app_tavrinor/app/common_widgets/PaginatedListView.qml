import QtQuick
import Tavrinor

// A list that asks its owner for the next page: a ListView over `model` (a
// list model) whose rows are `itemDelegate`s with `separatorDelegate`
// between them; while `isLoading` a spinner follows the last item (the
// list's footer, not a row). Every movement of the content within 200 px of
// the end calls `loadMoreAction` unless a page is loading (the owner ignores
// a request it does not want); a movement during layout asks after it.
// The item delegate is the view's delegate: it declares the roles it shows
// as `required property` (`required property string ip`), and `required
// property int index` to get separators (none above the first row).
// Delegates are reused as rows scroll by and their roles follow their rows;
// keep them light (no effect per row).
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

    // Makes a new delegate as wide as the list and puts a separator above it
    // (shown on every row but the first) in the gap the view leaves between
    // rows: its spacing, the separator's height. A reused delegate keeps both.
    function prepareRows() {
        const items = list.contentItem.children
        for (let i = 0; i < items.length; ++i) {
            const item = items[i]
            // The spinner is no row (the view has not named it its footer yet
            // while it makes it).
            if (item.objectName === "paginatedSpinner" || hasSeparator(item))
                continue
            item.width = Qt.binding(() => list.width)
            const separator = separatorHolder.createObject(item, { row: item })
            if (list.spacing !== separator.height)
                list.spacing = separator.height
        }
    }

    function hasSeparator(item) {
        for (let c = item.children.length - 1; c >= 0; --c) {
            if (item.children[c].objectName === "paginatedSeparator")
                return true
        }
        return false
    }

    Component {
        id: separatorHolder
        Loader {
            required property var row
            objectName: "paginatedSeparator"
            y: -height
            width: row.width
            // Only rows (the view's highlight has no index) and none above the first.
            visible: row.index !== undefined && row.index > 0
            active: root.separatorDelegate !== null
            sourceComponent: root.separatorDelegate
        }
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
            // Rows scrolled past an edge stop there, not over the page's
            // bar or header beside the list.
            clip: true
            model: rows
            reuseItems: true
            delegate: root.itemDelegate
            footer: root.isLoading ? loadingSpinner : null
            onContentYChanged: root.checkLoadMore()

            Connections {
                target: list.contentItem
                function onChildrenChanged() { root.prepareRows() }
            }
        }
    }

    Component {
        id: loadingSpinner
        Item {
            objectName: "paginatedSpinner"
            width: list.width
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
