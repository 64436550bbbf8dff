import QtQuick
import Tavrinor

// The Buy tab's secondary panel: one card per subscription type; the
// selected card spans the width, the others are inset. Five placeholders
// while the price list loads.
RoutePage {
    id: page
    objectName: "subscriptionsScreen"

    readonly property SubscriptionsStore store: routeScope ? routeScope.get("SubscriptionsStore") : null

    ShimmerWidgetList {
        objectName: "subscriptionsShimmer"
        anchors.fill: parent
        visible: !!page.store && page.store.isLoadingSub
        count: 5
        boxHeight: 167
    }

    // The bar stands in the 10 pixels the cards leave free on the right.
    CustomScrollBar {
        anchors.fill: parent
        visible: !!page.store && !page.store.isLoadingSub
        flickable: cards

        ListView {
            id: cards
            objectName: "subscriptionsList"
            anchors.fill: parent
            anchors.rightMargin: 10
            spacing: 16
            bottomMargin: 14
            clip: true
            model: page.store ? page.store.subscriptionsList : null
            boundsBehavior: Flickable.StopAtBounds

            delegate: Item {
                id: row
                required property int index
                required property int type
                readonly property bool selected: !!page.store && page.store.indexSub === index

                width: cards.width
                height: card.height

                SubscriptionWidget {
                    id: card
                    x: row.selected ? 0 : 20
                    width: row.width - (row.selected ? 0 : 40)
                    type: row.type
                    selected: row.selected
                    period: PurchaseRules.firstPeriod(page.store, row.index)
                    price: page.store ? PurchaseRules.cardPrice(page.store, row.index, page.store.mtProxyAmount) : 0
                    tapAction: function() { page.store.changeIndexSub(row.index) }
                }
            }
        }
    }
}
