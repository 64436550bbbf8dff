import QtQuick
import Tavrinor

// Stands for SubscriptionsScreen until its screen arrives: the subscription types in the secondary panel.
RoutePage {
    objectName: "subscriptionsScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "SubscriptionsScreen"
    }
}
