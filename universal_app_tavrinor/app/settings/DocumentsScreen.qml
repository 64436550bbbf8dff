import QtQuick
import Tavrinor

// Stands for DocumentsScreen until its screen arrives: a backend content page (title, description, content key).
RoutePage {
    objectName: "documentsScreen"
    required property string title
    required property string description
    required property var contentKey

    ScreenPlaceholder {
        anchors.fill: parent
        title: "DocumentsScreen"
    }
}
