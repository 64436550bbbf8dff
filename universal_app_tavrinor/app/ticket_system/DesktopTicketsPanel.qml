import QtQuick
import Tavrinor

// Stands for DesktopTicketsPanel until its screen arrives: the ticket list in the secondary panel.
RoutePage {
    objectName: "desktopTicketsPanel"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "DesktopTicketsPanel"
    }
}
