import QtQuick
import Tavrinor

// Stands for WebPaymentScreen until its screen arrives: the payment page at an address.
RoutePage {
    objectName: "webPaymentScreen"
    required property string url

    ScreenPlaceholder {
        anchors.fill: parent
        title: "WebPaymentScreen"
    }
}
