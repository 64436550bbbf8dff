import QtQuick
import Tavrinor

// The operations page by page: the store's list, its loading flag (a
// spinner after the last row) and its next page when scrolled near the end.
PaginatedListView {
    id: root
    objectName: "operationsListWidget"

    property BalanceStore store: null

    model: store ? store.operations : null
    isLoading: store !== null && store.isLoadingPaginationOperations
    loadMoreAction: () => {
        if (root.store)
            root.store.startLoadOperations()
    }
    topPadding: 8
    bottomPadding: 120
    boundsBehavior: Flickable.StopAtBounds
    itemDelegate: OperationWidget {}
    separatorDelegate: Item { height: 16 }
}
