import QtQuick
import Tavrinor

// The user's orders: placeholders while the first page loads, an offer to
// place an order when there are none, else the paged list.
RoutePage {
    id: page
    objectName: "ordersScreen"

    readonly property OrdersStore store: routeScope ? routeScope.get("OrdersStore") : null
    readonly property MainStore mainStore: routeScope ? routeScope.get("MainStore") : null
    readonly property bool loading: !store || store.isInitOrder
    readonly property bool empty: !loading && store.ordersList.count === 0

    ShimmerWidgetList {
        objectName: "ordersShimmer"
        anchors.fill: parent
        anchors.margins: 10
        visible: page.loading
        count: 5
        boxHeight: 180
    }

    InformationStateWidget {
        objectName: "ordersEmpty"
        visible: page.empty
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 400)
        title: Tr.ordersNoOrders
        description: Tr.ordersNoOrdersText
        buttonText: Tr.ordersPlaceOrder
        buttonTapAction: function() { if (page.mainStore) page.mainStore.switchTab(1, "/subsriptions") }
    }

    OrdersListWidget {
        visible: !page.loading && !page.empty
        anchors.fill: parent
        anchors.margins: 10
        store: page.store
    }
}
