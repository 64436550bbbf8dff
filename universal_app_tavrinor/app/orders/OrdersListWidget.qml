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
    showScrollbar: true
    separatorDelegate: Item { height: 16 }
    itemDelegate: OrderWidget {
        required property int index
        width: ListView.view ? ListView.view.width - root.rightPadding : 0
    }
}
