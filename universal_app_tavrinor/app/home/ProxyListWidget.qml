import QtQuick
import Tavrinor

// The bulk page's list: every loaded bought proxy (the search does not
// apply), paged; a tap ticks or unticks a row, a ticked row shows the check.
// The page keeps the free space below the last row (`bottomPadding`).
PaginatedListView {
    id: root
    objectName: "bulkProxyList"

    property ProxyStore store: null

    // The rows as an object of their own, which the list's `model` takes by
    // id.
    ProxyRowsModel {
        id: rows
        sourceModel: root.store ? root.store.proxyList : null
    }

    model: rows
    isLoading: store !== null && store.isLoadingPaginationProxy
    loadMoreAction: () => { if (root.store) root.store.loadNextProxyPage() }
    rightPadding: 10
    boundsBehavior: Flickable.StopAtBounds
    showScrollbar: true
    separatorDelegate: Item { height: 4 }
    itemDelegate: ProxyListItemWidget {
        required property int index
        required property double proxyId
        objectName: "bulkProxyRow"
        selected: root.store !== null && root.store.selectedProxyIds.indexOf(proxyId) >= 0
        tapAction: () => root.store.changeSelectedProxyById(proxyId)
    }
}
