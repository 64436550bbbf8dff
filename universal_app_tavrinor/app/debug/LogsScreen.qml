import QtQuick
import Tavrinor

// Stands for LogsScreen until its screen arrives.
RoutePage {
    objectName: "logsScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "LogsScreen"
    }
}
