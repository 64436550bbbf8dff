import QtQuick
import Tavrinor

// Stands for LocalProxyFormScreen until its screen arrives: the own-proxy form (the LocalProxyModel to edit, or null for a new one).
RoutePage {
    objectName: "localProxyFormScreen"
    required property var localProxy

    ScreenPlaceholder {
        anchors.fill: parent
        title: "LocalProxyFormScreen"
    }
}
