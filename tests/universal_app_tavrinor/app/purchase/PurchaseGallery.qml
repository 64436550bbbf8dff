import QtQuick
import Tavrinor
import TavrinorTest

// The Buy or Orders tab in the main window's background, 1200 x 760, over
// the stores of PurchaseTest: the cards beside the order form ("buy"), or
// beside the countries ("countries"), or the orders page beside the empty
// panel column ("orders"); the dialogs stand over it.
Item {
    id: root
    property string pageName: "buy"

    width: 1200
    height: 760

    QtObject {
        id: scope
        function get(name) {
            return name === "SubscriptionsStore" ? PurchaseTest.store()
                 : name === "BalanceStore" ? PurchaseTest.balance()
                 : name === "SettingsStore" ? PurchaseTest.settings()
                 : name === "OrdersStore" ? PurchaseTest.orders() : null
        }
    }

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: true
        body: Row {
            Item {
                width: root.pageName === "orders" ? 376 : 388
                height: parent.height
                SubscriptionsScreen {
                    anchors.fill: parent
                    visible: root.pageName !== "orders"
                    routeScope: scope
                }
            }
            Loader {
                width: root.width - (root.pageName === "orders" ? 376 : 388)
                height: parent.height
                sourceComponent: root.pageName === "orders" ? orders
                               : root.pageName === "countries" ? countries : form
            }
        }
    }

    Component {
        id: form
        CreateOrderScreen { routeScope: scope; matchedLocation: "/create_order" }
    }
    Component {
        id: countries
        CountriesScreen { routeScope: scope; matchedLocation: "/create_order/countries" }
    }
    Component {
        id: orders
        OrdersScreen { routeScope: scope; matchedLocation: "/orders_desktop" }
    }

    OverlayHost {}
}
