import QtQuick
import Tavrinor

// Stands for ActionProxyScreen until its screen arrives: the bulk action page (the action, an ActionWithProxy index, and the period in days).
RoutePage {
    objectName: "actionProxyScreen"
    required property int action
    required property int period

    ScreenPlaceholder {
        anchors.fill: parent
        title: "ActionProxyScreen"
    }
}
