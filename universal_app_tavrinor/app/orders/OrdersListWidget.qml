import QtQuick
import Tavrinor

// The orders, page by page: the list's end asks the store for the next page.
PaginatedListView {
    id: root
    objectName: "ordersList"

    property OrdersStore store: null

    model: store ? store.ordersList : null
    isLoading: !!store && store.isLoadingPaginationOrder
    loadMoreAction: function() { if (root.store) root.store.startLoadOrders() }
    rightPadding: 10
    bottomPadding: 14
    // The bar only while there is something to scroll: a thumb over the
    // whole height would read as a stray yellow line beside a short list.
    showScrollbar: listView.contentHeight > listView.height
    separatorDelegate: Item { height: 16 }
    itemDelegate: OrderWidget {
        required property int index
        width: ListView.view ? ListView.view.width - root.rightPadding : 0
    }
}
