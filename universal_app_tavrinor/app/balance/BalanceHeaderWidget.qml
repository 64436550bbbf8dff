import QtQuick
import Tavrinor

// Stands for BalanceHeaderWidget until its screen arrives: the balance in the secondary panel.
RoutePage {
    objectName: "balanceHeaderWidget"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "BalanceHeaderWidget"
    }
}
