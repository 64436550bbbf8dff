import QtQuick
import Tavrinor

// Stands for PaymentMethodsScreen until its screen arrives.
RoutePage {
    objectName: "paymentMethodsScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "PaymentMethodsScreen"
    }
}
