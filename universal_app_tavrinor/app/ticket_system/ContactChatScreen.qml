import QtQuick
import Tavrinor

// Stands for ContactChatScreen until its screen arrives.
RoutePage {
    objectName: "contactChatScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "ContactChatScreen"
    }
}
