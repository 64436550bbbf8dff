import QtQuick
import Tavrinor

// The message of a new ticket: its caption and a bordered field exactly eight
// lines high (longer text scrolls inside it), bound to the store's field.
Column {
    id: root
    objectName: "messageField"

    property TicketsStore store: null

    CreateTicketLabel {
        width: parent.width
        text: Tr.ticketsMessage
    }
    DefaultTextField {
        objectName: "ticketMessageField"
        width: parent.width
        autoHeight: true
        minLines: 8
        maxLines: 8
        inputMethodHints: Qt.ImhNone
        controller: root.store ? root.store.messageController : null
    }
}
