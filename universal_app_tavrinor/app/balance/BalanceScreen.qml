import QtQuick
import Tavrinor

// The page of the balance operations. It only reads the balance store:
// opening it loads nothing (the store's list is the one loaded on entering
// the main shell and after a payment).
RoutePage {
    id: page
    objectName: "balanceScreen"

    readonly property BalanceStore store: routeScope ? routeScope.get("BalanceStore") : null

    AdaptiveScreen {
        anchors.fill: parent
        desktop: Item {
            objectName: "operationsDesktopContent"

            OperationsSection {
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                anchors.topMargin: 16
                store: page.store
            }
        }
    }
}
