import QtQuick
import Tavrinor

// Stands for OrdersScreen until its screen arrives.
RoutePage {
    objectName: "ordersScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "OrdersScreen"
    }
}
