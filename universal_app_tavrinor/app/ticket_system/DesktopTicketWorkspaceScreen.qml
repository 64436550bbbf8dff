import QtQuick
import Tavrinor

// The page area of the support tickets: in one glass panel, the form of a new
// ticket while the store's mode is create, else the conversation of the
// selected ticket. Everything shown is the store's; a new ticket chosen in the
// list changes the conversation's input, not the view.
Item {
    id: root
    objectName: "desktopTicketWorkspaceScreen"

    property TicketsStore store: null
    readonly property bool showsChat: store !== null && store.mode === AppEnums.TicketUiMode.details

    LiquidGlassWidget {
        objectName: "ticketWorkspacePanel"
        anchors.fill: parent
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        anchors.rightMargin: 20

        Loader {
            objectName: "ticketWorkspaceLoader"
            width: parent.width
            height: parent.height
            sourceComponent: root.showsChat ? chatComponent : createComponent
        }
    }

    Component {
        id: chatComponent
        TicketChatView {
            store: root.store
            ticketState: root.store ? root.store.selectedTicket.state : 0
        }
    }

    Component {
        id: createComponent
        CreateTicketView {
            store: root.store
        }
    }
}
