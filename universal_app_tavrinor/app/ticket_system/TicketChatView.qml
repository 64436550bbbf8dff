import QtQuick
import Tavrinor

// The conversation of the selected ticket: its messages laid out from the
// bottom up, newest at the bottom, older pages asked for as the user nears
// the top; under them the reply bar, unless the ticket is closed. A spinner
// stands in the middle while the first page loads and at the top while an
// older one does. The messages, the flags and the reply's text are the
// store's; the view keeps only its scroll position.
Item {
    id: root
    objectName: "ticketChatView"

    property TicketsStore store: null
    // TicketState's index of the shown ticket.
    property int ticketState: 0
    // How close to the oldest message a scroll asks for the next page.
    readonly property real pagingDistance: 120

    LoadingIndicator {
        objectName: "ticketMessagesLoading"
        anchors.centerIn: messagesArea
        visible: root.store !== null && root.store.isLoadingMessages
    }

    CustomScrollBar {
        id: messagesArea
        objectName: "ticketMessagesScroll"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: replyBar.top
        flickable: messages
        visible: root.store !== null && !root.store.isLoadingMessages

        ListView {
            id: messages
            objectName: "ticketMessages"
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            clip: true
            verticalLayoutDirection: ListView.BottomToTop
            boundsBehavior: Flickable.StopAtBounds
            spacing: 20
            model: NewestFirstModel {
                sourceModel: root.store ? root.store.selectedTicketMessages : null
            }

            header: Item { width: 1; height: 20 }

            delegate: MessageBubble {
                required property var model
                width: ListView.view.width
                message: model.text
                created: model.created
                fromStaff: model.isManager
            }

            // Laid out from the bottom up: the footer is the top row.
            footer: Item {
                objectName: "ticketMessagesLoadingMore"
                width: ListView.view ? ListView.view.width : 0
                height: root.store && root.store.isLoadingMoreMessages ? 44 : 20

                LoadingIndicator {
                    anchors.centerIn: parent
                    size: 16
                    visible: root.store !== null && root.store.isLoadingMoreMessages
                }
            }

            // The far end of a list laid out from the bottom up is its top.
            onContentYChanged: {
                if (root.store && contentY - originY <= root.pagingDistance)
                    root.store.startLoadMoreMessages()
            }
        }
    }

    Item {
        id: replyBar
        objectName: "ticketReplyBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: TicketRows.acceptsReplies(root.ticketState)
        height: visible ? 49 : 0

        Rectangle {
            width: parent.width
            height: 1
            color: AppTheme.outline
        }

        DefaultTextField {
            id: replyField
            objectName: "ticketReplyField"
            y: 1
            x: 8
            width: parent.width - 16
            fieldHeight: 48
            maxLines: 1
            showBorder: false
            backgroundColor: "transparent"
            unfocusOnTapOutside: true
            controller: root.store ? root.store.replyController : null
            hintText: Tr.ticketsReplyHint
            inputMethodHints: Qt.ImhNone
            // Enter sends nothing: only the send icon does.
            submitAction: null
            suffixComponent: Item {
                implicitWidth: 36
                implicitHeight: 36

                LoadingIndicator {
                    objectName: "ticketReplySending"
                    anchors.centerIn: parent
                    size: 16
                    visible: root.store !== null && root.store.isSendingReply
                }
                CustomInkWell {
                    objectName: "ticketReplySend"
                    width: 36
                    height: 36
                    implicitWidth: 36
                    implicitHeight: 36
                    visible: root.store === null || !root.store.isSendingReply
                    tapAction: function () {
                        if (root.store)
                            root.store.startSendReply()
                    }

                    ImageIcon {
                        anchors.centerIn: parent
                        path: "assets/icons/arrowRigthDesktop.svg"
                        size: 16
                        color: AppTheme.accent
                    }
                }
            }
        }
    }
}
