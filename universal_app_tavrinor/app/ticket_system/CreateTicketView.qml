import QtQuick
import Tavrinor

// The form of a new ticket: the title bar, the subject, the department and
// the message, and at the bottom "Send", with a spinner while the ticket is
// being sent. The fields, the department and the busy flag are the store's,
// so a half-written ticket survives leaving the page.
Item {
    id: root
    objectName: "createTicketView"

    property TicketsStore store: null

    CustomAppBar {
        id: bar
        objectName: "createTicketBar"
        width: parent.width
        windowWidth: width
        title: ({ text: Tr.ticketsNewTicket })
    }

    Flickable {
        id: form
        objectName: "createTicketForm"
        anchors.top: bar.bottom
        anchors.bottom: send.top
        anchors.bottomMargin: 16
        width: parent.width
        contentWidth: width
        contentHeight: fields.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: fields
            x: 20
            width: form.width - 40

            CreateTicketLabel {
                width: parent.width
                text: Tr.ticketsSubject
            }
            DefaultTextField {
                objectName: "ticketSubjectField"
                width: parent.width
                fieldHeight: 52
                maxLines: 1
                inputMethodHints: Qt.ImhNoAutoUppercase
                controller: root.store ? root.store.titleController : null
            }
            DepartmentWidget {
                width: parent.width
                store: root.store
            }
            MessageField {
                width: parent.width
                store: root.store
            }
        }
    }

    DefaultTextButtonWidget {
        id: send
        objectName: "ticketSendButton"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 16
        type: WidgetEnums.ButtonType.primary
        text: Tr.ticketsSend
        isLoading: root.store !== null && root.store.isLoadingCreateTicket
        tapAction: function () {
            if (root.store)
                root.store.startCreateTicket()
        }
    }
}
