import QtQuick
import Tavrinor

// The secondary panel of the Support entry: the search field over the user's
// tickets. The rows are the store's search result; each row follows the
// selection by itself; near the end of the list the next page is asked for
// (the store decides whether one is due). No tickets (or none found):
// EmptyTickets instead of the list.
RoutePage {
    id: page
    objectName: "desktopTicketsPanel"

    readonly property TicketsStore store: routeScope ? routeScope.get("TicketsStore") : null
    // How close to the end of the list a scroll asks for the next page.
    readonly property real pagingDistance: 120

    // The panel's content keeps 20 from the workspace beside it, as the
    // settings rows keep from their page.
    Item {
        anchors.fill: parent
        anchors.rightMargin: 20

        SearchTextField {
            id: search
            objectName: "ticketsSearchField"
            y: 14
            width: parent.width
            controller: page.store ? page.store.searchController : null
            hintText: Tr.ticketsSearchHint
            // The store follows the field's text by itself.
            clearAction: function () {
                if (page.store)
                    page.store.clearSearch()
            }
        }

        EmptyTickets {
            objectName: "emptyTickets"
            anchors.top: search.bottom
            anchors.topMargin: 10
            width: parent.width
            visible: list.count === 0
        }

        CustomScrollBar {
            objectName: "ticketsScroll"
            anchors.top: search.bottom
            anchors.topMargin: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 14
            width: parent.width
            flickable: list
            visible: list.count > 0

            ListView {
                id: list
                objectName: "ticketsList"
                anchors.fill: parent
                anchors.rightMargin: 9
                clip: true
                spacing: 1
                boundsBehavior: Flickable.StopAtBounds
                model: page.store ? page.store.tickets : null

                delegate: TicketCell {
                    id: row
                    required property int index
                    required property var model
                    width: ListView.view.width
                    ticketId: model.ticketId
                    name: model.name
                    ticketState: model.state
                    isFirst: index === 0
                    isLast: index + 1 === ListView.view.count
                    // Each row watches the selection: a new one redraws the rows only.
                    selected: page.store !== null && page.store.selectedTicket.ticketId === model.ticketId
                    tapAction: function () {
                        if (page.store)
                            page.store.openTicket(row.index)
                    }
                }

                footer: Item {
                    objectName: "ticketsLoadingMore"
                    width: ListView.view ? ListView.view.width : 0
                    height: page.store && page.store.isLoadingMoreTickets ? 44 : 0
                    visible: height > 0

                    LoadingIndicator {
                        anchors.centerIn: parent
                        size: 16
                    }
                }

                onContentYChanged: {
                    const maxExtent = Math.max(0, contentHeight - height)
                    if (page.store && contentY - originY >= maxExtent - page.pagingDistance)
                        page.store.startLoadTickets()
                }
            }
        }
    }
}
