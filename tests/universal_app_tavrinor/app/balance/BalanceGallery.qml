import QtQuick
import Tavrinor
import TavrinorTest

// One balance page in the page frame's background, 1000 x 760: the
// operations, the top-up or the methods page, or the summary sheet of a
// payment system over the top-up page.
Item {
    id: root
    property string pageName: "operations"

    width: 1000
    height: 760

    QtObject {
        id: scope
        function get(name) {
            return name === "BalanceStore" ? BalanceTest.store() : null
        }
    }

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: true
        body: Item {
            Loader {
                anchors.fill: parent
                sourceComponent: root.pageName === "operations" ? operations
                                 : root.pageName === "methods" ? methods : topUp
            }
        }
    }

    Component {
        id: operations
        BalanceScreen { routeScope: scope }
    }
    Component {
        id: topUp
        PaymentScreen { routeScope: scope; matchedLocation: "/operations/payment" }
    }
    Component {
        id: methods
        PaymentMethodsScreen { routeScope: scope; matchedLocation: "/operations/payment/paymentMethods" }
    }

    // The summary sheet as the panel sheet shows it: over a dimmed window, at the bottom.
    Rectangle {
        anchors.fill: parent
        visible: root.pageName === "summary"
        color: AppTheme.withAlpha(AppTheme.black, 0.5)

        PaymentDescriptionSheet {
            objectName: "gallerySheet"
            width: 420
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            text: PaymentRules.summary(["VISA Card", "Bank", ""], ["Виза", "Карта", "СБП"], Tr.language)
        }
    }
}
