import QtQuick
import Tavrinor

// Stands for BalanceScreen until its screen arrives.
RoutePage {
    objectName: "balanceScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "BalanceScreen"
    }
}
