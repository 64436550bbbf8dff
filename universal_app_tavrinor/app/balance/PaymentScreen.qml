import QtQuick
import Tavrinor

// Stands for PaymentScreen until its screen arrives.
RoutePage {
    objectName: "paymentScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "PaymentScreen"
    }
}
