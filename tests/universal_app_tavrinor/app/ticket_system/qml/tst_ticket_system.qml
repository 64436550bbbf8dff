import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The ticket panel, the workspace, the conversation and the new-ticket form
// over a fake tickets store in the route scope: what they show of it and
// which of its actions they call.
Item {
    id: stage
    width: 1100
    height: 700

    FakeTicketsStore {
        id: store
    }

    QtObject {
        id: scope
        function get(name) {
            return name === "TicketsStore" ? store : null
        }
    }

    Component {
        id: panelComponent
        DesktopTicketsPanel {
            width: 376
            height: 600
            routeScope: scope
        }
    }

    Component {
        id: workspaceComponent
        ContactChatScreen {
            width: 700
            height: 680
            routeScope: scope
        }
    }

    Component {
        id: hostComponent
        OverlayHost {}
    }

    TestCase {
        name: "TicketSystem"
        when: windowShown

        readonly property var threeTickets: [
            { id: 1, name: "Proxy does not connect", state: "open" },
            { id: 2, name: "Refund for order 42", state: "waiting" },
            { id: 3, name: "Old question", state: "closed" },
        ]

        function init() {
            tryVerify(() => !store.isInitTickets)
            store.setTickets([])
            store.setMessages([])
            store.setValues({})
            store.changeDepartment(0)
            store.searchController.text = ""
            store.replyController.text = ""
            store.clearCalls()
        }

        function cleanup() {
            while (NavigationService.overlays.length > 0)
                NavigationService.closeTopOverlay()
        }

        function manyTickets(count) {
            const list = []
            for (let i = 1; i <= count; ++i)
                list.push({ id: i, name: "Ticket " + i, state: "open" })
            return list
        }

        function shown(name) {
            let item = null
            tryVerify(() => {
                item = Find.named(stage.Window.window.contentItem, name)
                return item !== null && item.visible && item.width > 0
            }, 3000, name)
            return item
        }

        // Panel

        function test_noTicketsShowsTheEmptyBox() {
            const panel = createTemporaryObject(panelComponent, stage)
            const empty = Find.named(panel, TicketNames.emptyTickets)
            verify(empty.visible)
            compare(Find.named(panel, TicketNames.emptyTicketsTitle).text, "No tickets")
            compare(Find.named(panel, TicketNames.emptyTicketsText).text, "You have not contacted support for help yet.")
            verify(Qt.colorEqual(Find.named(panel, TicketNames.emptyTicketsTitle).color, AppTheme.accent))
            compare(Find.named(panel, TicketNames.ticketsList).count, 0)

            store.setTickets(threeTickets)
            tryCompare(empty, "visible", false)
        }

        // The search field, the empty box and the list with its scroll bar
        // keep 20 from the workspace at the panel's right edge.
        function test_thePanelKeepsClearOfTheWorkspace() {
            const panel = createTemporaryObject(panelComponent, stage)
            const right = item => item.mapToItem(panel, item.width, 0).x
            const gap = item => panel.width - right(item)
            compare(gap(Find.named(panel, TicketNames.ticketsSearchField)), 20)
            compare(gap(Find.named(panel, TicketNames.emptyTickets)), 20)
            store.setTickets(threeTickets)
            const list = Find.named(panel, TicketNames.ticketsList)
            tryCompare(list, "count", 3)
            verify(gap(list) >= 20, "the list ends " + gap(list) + " from the workspace")
            const bar = Find.named(panel, CommonWidgetNames.customScrollBarBar)
            verify(gap(bar) >= 20, "the scroll bar ends " + gap(bar) + " from the workspace")
        }

        function test_rowsInThreeStatesWithTheSelectedOne() {
            store.setTickets(threeTickets)
            store.setValues({ mode: "details", selected: 2 })
            const panel = createTemporaryObject(panelComponent, stage)
            const list = Find.named(panel, TicketNames.ticketsList)
            tryCompare(list, "count", 3)
            const expected = [
                { dot: "#61C67B", selected: false, top: 12, bottom: 0 },
                { dot: "", selected: true, top: 0, bottom: 0 },
                { dot: "#4F4F4F", selected: false, top: 0, bottom: 12 },
            ]
            waitForRendering(list)
            for (let i = 0; i < 3; ++i) {
                tryVerify(() => list.itemAtIndex(i) !== null, 3000, "row " + i)
                const row = list.itemAtIndex(i)
                compare(Find.named(row, TicketNames.ticketSubject).text, threeTickets[i].name)
                const background = Find.named(row, TicketNames.ticketCellBackground)
                compare(background.opacity, expected[i].selected ? 0.4 : 1)
                compare(background.radiusTop, expected[i].top)
                compare(background.radiusBottom, expected[i].bottom)
                compare(Find.named(row, TicketNames.ticketCloseIcon).visible, expected[i].selected)
                const dot = Find.named(row, TicketNames.ticketStateDot)
                compare(dot.visible, !expected[i].selected)
                if (!expected[i].selected)
                    verify(Qt.colorEqual(dot.color, expected[i].dot), "row " + i + ": " + dot.color)
            }
            // The rows follow the selection by themselves.
            store.setValues({ mode: "details", selected: 1 })
            tryCompare(Find.named(list.itemAtIndex(0), TicketNames.ticketCloseIcon), "visible", true)
            const waitingDot = Find.named(list.itemAtIndex(1), TicketNames.ticketStateDot)
            verify(waitingDot.visible)
            verify(Qt.colorEqual(waitingDot.color, "#FAC637"))
        }

        function test_aTapOpensTheRowsTicket() {
            store.setTickets(threeTickets)
            const panel = createTemporaryObject(panelComponent, stage)
            const list = Find.named(panel, TicketNames.ticketsList)
            tryCompare(list, "count", 3)
            waitForRendering(list)
            mouseClick(list.itemAtIndex(1))
            compare(store.calls, ["openTicket 1"])
        }

        function test_nearTheEndTheNextPageIsAskedFor() {
            store.setTickets(manyTickets(40))
            const panel = createTemporaryObject(panelComponent, stage)
            const list = Find.named(panel, TicketNames.ticketsList)
            tryCompare(list, "count", 40)
            waitForRendering(list)
            verify(list.contentHeight > list.height + 400)
            list.contentY = list.originY + 100
            compare(store.calls, [], "far from the end")
            list.contentY = list.originY + list.contentHeight - list.height - 100
            verify(store.calls.indexOf("startLoadTickets") >= 0, store.calls)

            const footer = Find.named(panel, TicketNames.ticketsLoadingMore)
            compare(footer.visible, false)
            store.setValues({ isLoadingMoreTickets: true })
            tryCompare(footer, "visible", true)
            verify(footer.height > 0)
        }

        function test_theSearchFieldsClearIconClearsTheSearch() {
            store.setTickets(threeTickets)
            const panel = createTemporaryObject(panelComponent, stage)
            store.searchController.text = "refund"
            const list = Find.named(panel, TicketNames.ticketsList)
            tryCompare(list, "count", 1)
            const clear = Find.named(panel, "fieldSuffixIcon")
            verify(clear)
            waitForRendering(clear)
            mouseClick(clear)
            compare(store.calls, ["clearSearch"])
            tryCompare(list, "count", 3)
        }

        // Workspace

        function test_theWorkspaceFollowsTheMode() {
            store.setTickets(threeTickets)
            const page = createTemporaryObject(workspaceComponent, stage)
            verify(Find.named(page, TicketNames.createTicketView))
            compare(Find.named(page, TicketNames.ticketChatView), null)
            store.setValues({ mode: "details", selected: 1 })
            tryVerify(() => Find.named(page, TicketNames.ticketChatView) !== null)
            compare(Find.named(page, TicketNames.createTicketView), null)
            store.setValues({})
            tryVerify(() => Find.named(page, TicketNames.createTicketView) !== null)
        }

        // Chat

        function openChat(state, messages) {
            store.setTickets([{ id: 5, name: "Chat", state: state }])
            store.setValues({ mode: "details", selected: 5 })
            store.setMessages(messages)
            const page = createTemporaryObject(workspaceComponent, stage)
            tryVerify(() => Find.named(page, TicketNames.ticketChatView) !== null)
            return page
        }

        function test_newestAtTheBottomStaffLeftUserRight() {
            const page = openChat("open", [
                { id: 1, text: "Hello, how can we help?", created: "2024-03-01 10:00:00", manager: "Anna" },
                { id: 2, text: "<b>x</b>", created: "2024-03-01T10:05:00+03:00" },
            ])
            const list = Find.named(page, TicketNames.ticketMessages)
            tryCompare(list, "count", 2)
            waitForRendering(list)
            const newest = list.itemAtIndex(0)
            const oldest = list.itemAtIndex(1)
            verify(newest.y > oldest.y, "the newest message stands below")
            compare(Find.named(newest, TicketNames.messageText).text, "<b>x</b>")
            compare(Find.named(newest, TicketNames.messageText).textFormat, Text.PlainText)
            compare(Find.named(newest, TicketNames.messageCreated).text, "2024-03-01T10:05:00+03:00")
            compare(Find.named(oldest, TicketNames.messageCreated).text, "2024-03-01 10:00:00")

            const userBox = Find.named(newest, TicketNames.messageBubbleBox)
            const staffBox = Find.named(oldest, TicketNames.messageBubbleBox)
            const userRight = userBox.mapToItem(list, userBox.width, 0).x
            const staffLeft = staffBox.mapToItem(list, 0, 0).x
            fuzzyCompare(userRight, list.width, 1)
            fuzzyCompare(staffLeft, 0, 1)
            verify(userBox.width <= 320 && staffBox.width <= 320)
            // The conversation shorter than the area stands at its bottom.
            const bottom = newest.mapToItem(list, 0, newest.height).y
            verify(bottom > list.height - 40, bottom)
        }

        function test_aClosedTicketHasNoReplyBar() {
            const page = openChat("closed", [{ id: 1, text: "Done", created: "t", manager: "Anna" }])
            compare(Find.named(page, TicketNames.ticketReplyBar).visible, false)
            const open = openChat("waiting", [])
            compare(Find.named(open, TicketNames.ticketReplyBar).visible, true)
        }

        function test_enterSendsNothingTheIconSends() {
            const page = openChat("open", [])
            const field = Find.named(page, TicketNames.ticketReplyField)
            waitForRendering(field)
            mouseClick(field)
            keyClick(Qt.Key_H)
            keyClick(Qt.Key_I)
            tryCompare(store.replyController, "text", "hi")
            // A short conversation may ask for older pages; the store decides.
            store.clearCalls()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            compare(store.calls.indexOf("startSendReply"), -1)
            mouseClick(Find.named(page, TicketNames.ticketReplySend))
            compare(store.calls.filter(c => c === "startSendReply"), ["startSendReply"])

            store.setValues({ mode: "details", selected: 5, isSendingReply: true })
            tryCompare(Find.named(page, TicketNames.ticketReplySend), "visible", false)
        }

        function test_nearTheTopOlderMessagesAreAskedFor() {
            const messages = []
            for (let i = 1; i <= 30; ++i)
                messages.push({ id: i, text: "Message number " + i + " with some words in it", created: "t" + i })
            const page = openChat("open", messages)
            const list = Find.named(page, TicketNames.ticketMessages)
            tryCompare(list, "count", 30)
            waitForRendering(list)
            verify(list.contentHeight > list.height + 400)
            store.clearCalls()
            list.contentY = list.contentY - 50
            compare(store.calls, [], "near the bottom, far from the oldest message")
            // The top of a list laid out from the bottom up.
            list.contentY = list.originY + 60
            verify(store.calls.indexOf("startLoadMoreMessages") >= 0, store.calls)

            const top = Find.named(page, TicketNames.ticketMessagesLoadingMore)
            store.setValues({ mode: "details", selected: 5, isLoadingMoreMessages: true })
            tryVerify(() => top.height === 44)
            // The spinner row is the top row.
            verify(top.mapToItem(list, 0, 0).y < list.itemAtIndex(29).mapToItem(list, 0, 0).y)
        }

        // Form

        function test_theDepartmentBoxFollowsTheStore() {
            const page = createTemporaryObject(workspaceComponent, stage)
            const title = Find.named(page, TicketNames.departmentTitle)
            compare(title.text, "Support")
            store.changeDepartment(1)
            compare(title.text, "Refund")
            store.changeDepartment(4)
            compare(title.text, "Individual servers")
        }

        function test_theSheetListsFiveAndAChoiceGoesToTheStore() {
            createTemporaryObject(hostComponent, stage)
            store.changeDepartment(3)
            store.clearCalls()
            const page = createTemporaryObject(workspaceComponent, stage)
            const tap = Find.named(page, TicketNames.departmentTap)
            waitForRendering(tap)
            mouseClick(tap)
            const sheet = shown(TicketNames.departmentBottomSheet)
            compare(sheet.buttons.length, 5)
            const titles = sheet.buttons.map(b => b.text)
            compare(titles, ["Support", "Refund", "Recommendations", "Project administration", "Individual servers"])
            for (let i = 0; i < 5; ++i)
                verify(Qt.colorEqual(sheet.buttons[i].color, i === 3 ? "#F6BA40" : AppTheme.white), "row " + i)
            const group = Find.named(sheet, TicketNames.menuGroup)
            waitForRendering(group)
            // The second row: "Refund".
            mouseClick(group, group.width / 2, group.height * 3 / 10)
            compare(store.calls, ["changeDepartment 1"])
            tryVerify(() => NavigationService.overlays.length === 0)
            compare(Find.named(page, TicketNames.departmentTitle).text, "Refund")
        }

        function test_sendCallsTheStore() {
            const page = createTemporaryObject(workspaceComponent, stage)
            const send = Find.named(page, TicketNames.ticketSendButton)
            waitForRendering(send)
            mouseClick(send)
            compare(store.calls, ["startCreateTicket"])
            store.setValues({ isLoadingCreateTicket: true })
            tryCompare(send, "showsSpinner", true)
        }

        function test_theSentDialogStandsAtTheRightEdge() {
            createTemporaryObject(hostComponent, stage)
            NavigationService.openPlacedDialog("TicketSentDialog",
                                               { title: "Thank you for contacting us!", text: "Line one\nline two" },
                                               true, WidgetEnums.DialogEdge.rightEdge)
            const dialog = shown(TicketNames.ticketSentDialog)
            waitForRendering(dialog)
            compare(dialog.width, 382)
            const window = stage.Window.window
            const topLeft = dialog.mapToItem(null, 0, 0)
            fuzzyCompare(topLeft.y + dialog.height / 2, window.height / 2, 1)
            verify(window.width - (topLeft.x + dialog.width) <= 60, "at the right edge")
            verify(topLeft.x > window.width / 2)
        }
    }
}
