import QtQuick
import Tavrinor

// The page of the sidebar's Support entry: on the desktop it is the ticket
// workspace and nothing else.
RoutePage {
    id: page
    objectName: "contactChatScreen"

    readonly property TicketsStore store: routeScope ? routeScope.get("TicketsStore") : null

    DesktopTicketWorkspaceScreen {
        anchors.fill: parent
        store: page.store
    }
}
