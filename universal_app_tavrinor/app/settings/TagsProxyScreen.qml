import QtQuick
import Tavrinor

// Stands for TagsProxyScreen until its screen arrives.
RoutePage {
    objectName: "tagsProxyScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "TagsProxyScreen"
    }
}
