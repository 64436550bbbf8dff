import QtQuick
import Tavrinor

// Stands for AccountScreen until its screen arrives.
RoutePage {
    objectName: "accountScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "AccountScreen"
    }
}
