import QtQuick
import Tavrinor

// Stands for CreateOrderScreen until its screen arrives.
RoutePage {
    objectName: "createOrderScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "CreateOrderScreen"
    }
}
