import QtQuick
import Tavrinor

// Stands for NotesScreen until its screen arrives: proxy notes (a back callback and whether it is shown in the panel).
RoutePage {
    objectName: "notesScreen"
    required property var backCallback
    required property bool inPanel

    ScreenPlaceholder {
        anchors.fill: parent
        title: "NotesScreen"
    }
}
