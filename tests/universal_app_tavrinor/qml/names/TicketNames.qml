pragma Singleton
import QtQml

// The objectNames that the QML tests of the support tickets look for
// (`Find.named(item, TicketNames.ticketsList)`): one list, so a renamed item
// is renamed here once.
QtObject {
    readonly property string createTicketView: "createTicketView"
    readonly property string departmentBottomSheet: "departmentBottomSheet"
    readonly property string departmentTap: "departmentTap"
    readonly property string departmentTitle: "departmentTitle"
    readonly property string emptyTickets: "emptyTickets"
    readonly property string emptyTicketsText: "emptyTicketsText"
    readonly property string emptyTicketsTitle: "emptyTicketsTitle"
    readonly property string menuCancel: "menuCancel"
    readonly property string menuGroup: "menuGroup"
    readonly property string messageBubbleBox: "messageBubbleBox"
    readonly property string messageCreated: "messageCreated"
    readonly property string messageText: "messageText"
    readonly property string ticketCellBackground: "ticketCellBackground"
    readonly property string ticketChatView: "ticketChatView"
    readonly property string ticketCloseIcon: "ticketCloseIcon"
    readonly property string ticketMessages: "ticketMessages"
    readonly property string ticketMessagesLoading: "ticketMessagesLoading"
    readonly property string ticketMessagesLoadingMore: "ticketMessagesLoadingMore"
    readonly property string ticketReplyBar: "ticketReplyBar"
    readonly property string ticketReplyField: "ticketReplyField"
    readonly property string ticketReplySend: "ticketReplySend"
    readonly property string ticketSendButton: "ticketSendButton"
    readonly property string ticketSentDialog: "ticketSentDialog"
    readonly property string ticketStateDot: "ticketStateDot"
    readonly property string ticketsList: "ticketsList"
    readonly property string ticketsLoadingMore: "ticketsLoadingMore"
    readonly property string ticketsSearchField: "ticketsSearchField"
    readonly property string ticketSubject: "ticketSubject"
}
