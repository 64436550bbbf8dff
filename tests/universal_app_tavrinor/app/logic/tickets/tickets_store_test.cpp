/*
 * Tests TicketsStore, the screen state built over the run's TicketsService. A new store reloads
 * the service's list and mirrors its flags. The tests cover opening and toggling tickets while
 * pages arrive late, message paging in pages of 100 merged by id, replies and the reload that
 * follows, validating and sending a new ticket with its snack bar or dialog, searching, ticket
 * paging, and a store destroyed while a request is pending. `holds` pauses named backend
 * operations so a test can act in between.
 */
#include "universal_app_tavrinor/app/logic/tickets/tickets_store.h"

#include <gtest/gtest.h>

#include "scripted_tickets_repository.h"

namespace storetest {
namespace {

// Fixture helpers: makeStore builds a store whose first load is already done, and idsOf reduces a
// message list to its ids.
class TicketsStoreTest : public TicketsTest {
protected:
    // A store over the service whose first page is `listed`.
    std::unique_ptr<TicketsStore> makeStore(QList<TicketModel> listed = {}) {
        // Pushed to the front so the store's own first load takes this page before any page the
        // test queued earlier.
        backend->pages.push_front(ticketPage(listed));
        auto store = std::make_unique<TicketsStore>(service());
        // Waits for both the end of loading and the expected row count, so the test starts on a
        // settled list. A timeout fails the test here but still returns the store.
        EXPECT_TRUE(
            test::waitUntil([&] { return !store->isInitTickets() && service()->tickets().size() == listed.size(); }));
        return store;
    }
    static QList<qint64> idsOf(const QList<MessageModel> &list) {
        QList<qint64> ids;
        for (const MessageModel &m : list) ids.append(m.id);
        return ids;
    }
};

// The service first holds 50 tickets from a full page. A new store reloads it: while that reload
// is held, the flags still show loading and more pages. With no page queued, the reload ends with
// an empty list and paging closed.
TEST_F(TicketsStoreTest, ANewStoreReloadsTheServiceListAndMirrorsItsFlags) {
    backend->pages = {ticketPage(tickets(1, 50))};
    ASSERT_TRUE(test::await(service()->fetchTickets(true)));
    backend->pages = {};
    holds.hold("fetchTickets");
    auto store = std::make_unique<TicketsStore>(service());
    EXPECT_TRUE(store->isInitTickets());
    EXPECT_TRUE(store->isMoreTickets());
    holds.release("fetchTickets");
    ASSERT_TRUE(test::waitUntil([&] { return !store->isInitTickets(); }));
    EXPECT_EQ(store->ticketsList().size(), 0);
    EXPECT_FALSE(store->isMoreTickets());
    // The store hands out the service's model object itself, not a copy, so both always show the
    // same rows.
    EXPECT_EQ(store->ticketsListModel(), service()->ticketsModel()) << "the service's list itself";
}

// Both tickets' message fetches are held. A is released first, but its page is dropped because B
// was opened later, and B's loading flag stays on until B's own page (messages(20, 2): ids 20, 21)
// arrives.
TEST_F(TicketsStoreTest, OpeningBWhileAsFirstPageLoadsShowsOnlyB) {
    auto store = makeStore({ticket(1), ticket(2)});
    backend->messagePage = [](qint64 id, qint64) { return Result<QList<MessageModel>>(messages(id * 10, 2)); };
    holds.hold("messages:1");
    holds.hold("messages:2");
    auto openA = store->openTicket(ticket(1));
    auto openB = store->openTicket(ticket(2));
    EXPECT_TRUE(store->isLoadingMessages());

    holds.release("messages:1");
    test::await(std::move(openA));
    EXPECT_TRUE(store->selectedTicketMessages().isEmpty()) << "A's late page is dropped";
    EXPECT_TRUE(store->isLoadingMessages()) << "and does not end B's loading";

    holds.release("messages:2");
    test::await(std::move(openB));
    EXPECT_EQ(idsOf(store->selectedTicketMessages()), (QList<qint64>{20, 21}));
    EXPECT_FALSE(store->isLoadingMessages());
    EXPECT_EQ(store->mode(), TicketUiMode::details);
    EXPECT_EQ(store->selectedTicket().id, 2);
}

// Opening the ticket that is already open toggles back to create mode. The selection, messages,
// department (back to support) and title are all reset.
TEST_F(TicketsStoreTest, ASecondTapOnTheOpenTicketReturnsToAnEmptyForm) {
    auto store = makeStore({ticket(1)});
    backend->messagePage = [](qint64, qint64) { return Result<QList<MessageModel>>(messages(1, 3)); };
    store->changeDepartment(SupportDepartmentType::refund);
    store->titleController()->setText("subject");
    test::await(store->openTicket(ticket(1)));
    ASSERT_EQ(store->selectedTicketMessages().size(), 3);
    test::await(store->openTicket(ticket(1)));
    EXPECT_EQ(store->mode(), TicketUiMode::create);
    EXPECT_EQ(store->selectedTicket(), TicketModel{});
    EXPECT_TRUE(store->selectedTicketMessages().isEmpty());
    EXPECT_EQ(store->selectedDepartment(), SupportDepartmentType::support);
    EXPECT_EQ(store->titleText(), QString());
}

// `firstPage` is how many messages the first page returns; `requests` is the expected fetch log
// after loadMoreMessages.
struct PagingCase {
    const char *name;
    qsizetype firstPage;
    bool isMoreMessages;
    QStringList requests;  // message requests after loadMoreMessages
};

class MessagePagingTest : public TicketsStoreTest, public ::testing::WithParamInterface<PagingCase> {};

// 100 messages fill the page limit, so more may follow and loadMoreMessages asks for offset 100.
// With 99 paging closes and loadMoreMessages sends nothing.
TEST_P(MessagePagingTest, OnlyAFullPageOfAHundredAllowsMore) {
    const PagingCase &c = GetParam();
    auto store = makeStore({ticket(1)});
    backend->messagePage = [&c](qint64, qint64 offset) {
        return Result<QList<MessageModel>>(offset == 0 ? messages(1, c.firstPage) : messages(1000, 5));
    };
    test::await(store->openTicket(ticket(1)));
    EXPECT_EQ(store->isMoreMessages(), c.isMoreMessages);
    test::await(store->loadMoreMessages());
    EXPECT_EQ(backend->callsOf("fetchTicketMessages"), c.requests);
}

const PagingCase pagingCases[] = {
    {"Hundred", 100, true, {"fetchTicketMessages 1 100 0", "fetchTicketMessages 1 100 100"}},
    {"NinetyNine", 99, false, {"fetchTicketMessages 1 100 0"}},
};
INSTANTIATE_TEST_SUITE_P(Pages, MessagePagingTest, ::testing::ValuesIn(pagingCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The first page holds ids 101..200 (a full page). The next page holds 95..102, where index 6 is
// id 101 with edited text. The merge gives 95..200, that is 106 messages, with the later-fetched
// copy of 101. The offset becomes 100+8=108, and 8 < 100 closes paging.
TEST_F(TicketsStoreTest, AFurtherPageMergesByIdKeepingTheLaterCopy) {
    auto store = makeStore({ticket(1)});
    backend->messagePage = [](qint64, qint64 offset) {
        if (offset == 0) return Result<QList<MessageModel>>(messages(101, 100));
        QList<MessageModel> older = messages(95, 8);  // 95..102: 101 and 102 repeat
        older[6].text = "edited";
        return Result<QList<MessageModel>>(older);
    };
    test::await(store->openTicket(ticket(1)));
    test::await(store->loadMoreMessages());
    const QList<MessageModel> &shown = store->selectedTicketMessages();
    ASSERT_EQ(shown.size(), 106);
    EXPECT_EQ(shown.first().id, 95);
    EXPECT_EQ(shown.last().id, 200);
    EXPECT_EQ(shown[6].text, "edited");
    EXPECT_EQ(store->messagesOffset(), 108);
    EXPECT_FALSE(store->isMoreMessages());
}

// Expected order: the -1 message before both 0s, and of the 0s the first list's x before the
// second's z. Id 3 appears once, with the second list's text b.
TEST(TicketsMessageMergeTest, MessagesWithoutAPositiveIdAllStayAndComeFirst) {
    const QList<MessageModel> merged =
        TicketsStore::mergeMessages({{.id = 3, .text = "a"}, {.id = 0, .text = "x"}},
                                    {{.id = 3, .text = "b"}, {.id = -1, .text = "y"}, {.id = 0, .text = "z"}});
    QStringList texts;
    for (const MessageModel &m : merged) texts.append(m.text);
    EXPECT_EQ(texts, (QStringList{"y", "x", "z", "b"}));
}

// A reply of only whitespace sends nothing. A non-blank reply is sent trimmed ("help me"); when it
// fails, the field keeps its untrimmed text and the sending flag ends.
TEST_F(TicketsStoreTest, ABlankReplyIsNotSentAndAFailedOneKeepsItsText) {
    auto store = makeStore({ticket(1)});
    test::await(store->openTicket(ticket(1)));
    store->replyController()->setText("   \n ");
    test::await(store->sendReply());
    EXPECT_TRUE(backend->callsOf("createTicketMessage").isEmpty());

    backend->replied = serverFailure();
    store->replyController()->setText("  help me ");
    test::await(store->sendReply());
    EXPECT_EQ(backend->callsOf("createTicketMessage"), QStringList{"createTicketMessage 1 help me"});
    EXPECT_EQ(store->replyController()->text(), "  help me ");
    EXPECT_FALSE(store->isSendingReply());
}

// The first open returns 101..200 and loadMoreMessages returns 1..100, so 200 are shown. After a
// successful reply the first page is loaded again (102..201), replacing all 200 with those 100,
// setting the offset to 100 and clearing the field.
TEST_F(TicketsStoreTest, ASuccessfulReplyShowsTheFirstPageAgain) {
    auto store = makeStore({ticket(1)});
    int reloads = 0;
    backend->messagePage = [&reloads](qint64, qint64 offset) {
        if (offset > 0) return Result<QList<MessageModel>>(messages(1, 100));
        return Result<QList<MessageModel>>(reloads++ == 0 ? messages(101, 100) : messages(102, 100));
    };
    test::await(store->openTicket(ticket(1)));
    test::await(store->loadMoreMessages());
    ASSERT_EQ(store->selectedTicketMessages().size(), 200);
    store->replyController()->setText("thanks");
    holds.hold("createTicketMessage");
    auto sending = store->sendReply();
    EXPECT_TRUE(store->isSendingReply());
    holds.release("createTicketMessage");
    test::await(std::move(sending));
    EXPECT_EQ(idsOf(store->selectedTicketMessages()).first(), 102);
    EXPECT_EQ(store->selectedTicketMessages().size(), 100) << "older pages load again on scrolling";
    EXPECT_EQ(store->messagesOffset(), 100);
    EXPECT_TRUE(store->replyController()->text().isEmpty());
    EXPECT_FALSE(store->isSendingReply());
}

// The reply itself succeeds, but the reload after it fails: the shown messages 1..4 stay, and the
// field is still cleared.
TEST_F(TicketsStoreTest, AFailedReloadAfterAReplyKeepsTheShownMessages) {
    auto store = makeStore({ticket(1)});
    bool failing = false;
    backend->messagePage = [&failing](qint64, qint64) {
        return failing ? Result<QList<MessageModel>>(serverFailure()) : Result<QList<MessageModel>>(messages(1, 4));
    };
    test::await(store->openTicket(ticket(1)));
    failing = true;
    store->replyController()->setText("reply");
    test::await(store->sendReply());
    EXPECT_EQ(idsOf(store->selectedTicketMessages()), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_TRUE(store->replyController()->text().isEmpty()) << "the reply itself went out";
}

// Each invalid pair (empty title, whitespace-only message, whitespace-only title) makes
// isCreateTicketValid false, sends nothing, and queues a 3-second "normal" snack bar in the
// language passed to createTicket.
TEST_F(TicketsStoreTest, AnIncompleteNewTicketIsRefusedWithAMessage) {
    auto store = makeStore();
    const auto &english = AppLocalizations::english();
    for (const auto &[title, message] :
         std::vector<std::pair<QString, QString>>{{"", "text"}, {"subject", "  "}, {" \t", "text"}}) {
        store->titleController()->setText(title);
        store->messageController()->setText(message);
        EXPECT_FALSE(store->isCreateTicketValid());
        test::await(store->createTicket(english));
    }
    EXPECT_TRUE(backend->callsOf("createTicket").isEmpty());
    // The queue shows one snack bar at a time. Closing each reveals the next, so the recorder sees
    // all three.
    for (int i = 0; i < 3; ++i) navigation().snackBars()->close();  // each one waits for the one before
    const ShownSnackBar refused{"Check that all fields are correct", "normal", 3};
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{refused, refused, refused}));

    // A title with an empty message is refused too, and the text now comes from the Russian
    // localizations.
    store->titleController()->setText("x");
    store->messageController()->setText("");
    test::await(store->createTicket(AppLocalizations::russian()));
    ASSERT_EQ(snackBars.size(), 4u);
    EXPECT_EQ(snackBars.back().text, "Проверьте корректность всех полей");
}

// Title and body go out trimmed, together with the chosen department. Afterwards the form is
// emptied but keeps that department, the new ticket (id 100) stands first, and one dialog is
// opened on the overlay host with the placement and texts checked below.
TEST_F(TicketsStoreTest, ANewTicketIsSentTrimmedAndConfirmedByTheDialog) {
    auto store = makeStore({ticket(1)});
    navigation().attachOverlayHost();
    store->changeDepartment(SupportDepartmentType::refund);
    store->titleController()->setText("  My subject ");
    store->messageController()->setText("\n body  ");
    ASSERT_TRUE(store->isCreateTicketValid());
    holds.hold("createTicket");
    auto creating = store->createTicket(AppLocalizations::english());
    EXPECT_TRUE(store->isLoadingCreateTicket());
    holds.release("createTicket");
    test::await(std::move(creating));

    EXPECT_EQ(backend->callsOf("createTicket"),
              QStringList{"createTicket My subject body SupportDepartmentType.refund"});
    EXPECT_FALSE(store->isLoadingCreateTicket());
    EXPECT_TRUE(store->titleText().isEmpty());
    EXPECT_TRUE(store->messageText().isEmpty());
    EXPECT_EQ(store->mode(), TicketUiMode::create);
    EXPECT_EQ(store->selectedDepartment(), SupportDepartmentType::refund);
    EXPECT_EQ(store->ticketsList().items().first().id, 100) << "the new ticket stands first";
    const QVariantList overlays = navigation().overlays();
    ASSERT_EQ(overlays.size(), 1);
    const QVariantMap dialog = overlays.first().toMap();
    EXPECT_EQ(dialog.value("type").toString(), "TicketSentDialog");
    EXPECT_TRUE(dialog.value("barrierDismissible").toBool());
    EXPECT_EQ(dialog.value("placement").toString(), "rightEdge");
    EXPECT_EQ(dialog.value("margin").toInt(), DialogPlacement::defaultEdgeMargin);
    EXPECT_EQ(dialog.value("properties").toMap().value("title").toString(), "Thank you for contacting us!");
    EXPECT_EQ(dialog.value("properties").toMap().value("text").toString(),
              "Our managers will contact you shortly\nto resolve your questions.");
    // Closes the dialog so the overlay stack is empty again.
    navigation().closeTopOverlay();
}

// While the first creation is held, a second press returns a ready task at once. Only one request
// and one dialog result.
TEST_F(TicketsStoreTest, ASecondSendWhileTheFirstWaitsIsIgnored) {
    auto store = makeStore();
    navigation().attachOverlayHost();
    store->titleController()->setText("Subject");
    store->messageController()->setText("Message");
    holds.hold("createTicket");
    auto first = store->createTicket(AppLocalizations::english());
    ASSERT_TRUE(store->isLoadingCreateTicket());
    auto second = store->createTicket(AppLocalizations::english());
    EXPECT_TRUE(second.isReady()) << "the second press returns at once";
    holds.release("createTicket");
    test::await(std::move(first));
    test::await(std::move(second));

    EXPECT_EQ(backend->callsOf("createTicket"),
              QStringList{"createTicket Subject Message SupportDepartmentType.support"});
    EXPECT_FALSE(store->isLoadingCreateTicket());
    EXPECT_EQ(navigation().overlays().size(), 1) << "one dialog";
    navigation().closeTopOverlay();
}

// A failed creation keeps the title and message, so the user can send them again.
TEST_F(TicketsStoreTest, AFailedNewTicketKeepsTheForm) {
    auto store = makeStore();
    backend->created = serverFailure();
    store->titleController()->setText("s");
    store->messageController()->setText("m");
    test::await(store->createTicket(AppLocalizations::english()));
    EXPECT_EQ(store->titleText(), "s");
    EXPECT_EQ(store->messageText(), "m");
    EXPECT_FALSE(store->isLoadingCreateTicket());
}

// "  REFUND " is trimmed and compared ignoring case, so tickets 1 and 3 match. The filtered
// model's second row carries id 3 under Qt::UserRole. Clearing the search shows the service's list
// itself.
TEST_F(TicketsStoreTest, TheSearchIsTrimmedAndCaseBlindAndEmptyShowsTheListItself) {
    auto store = makeStore({ticket(1, "Refund for order"), ticket(2, "VPN is slow"), ticket(3, "refund again")});
    store->searchController()->setText("  REFUND ");
    QList<qint64> ids;
    for (const TicketModel &t : store->tickets()) ids.append(t.id);
    EXPECT_EQ(ids, (QList<qint64>{1, 3}));
    EXPECT_EQ(store->ticketsModel()->rowCount(), 2);
    EXPECT_EQ(store->ticketsModel()->index(1, 0).data(Qt::UserRole).toLongLong(), 3);

    store->clearSearch();
    EXPECT_EQ(store->tickets(), store->ticketsList().items());
    EXPECT_EQ(store->ticketsModel()->rowCount(), 3);
}

// loadTickets during the held first load sends no request. After a full page of 50 it fetches 10
// more (60 rows). Because 10 < 50 closes paging, a third call sends nothing, so exactly two
// fetchTickets calls are logged.
TEST_F(TicketsStoreTest, FurtherTicketPagesLoadOnlyAfterTheFirstLoadAndAFullPage) {
    backend->pages = {ticketPage(tickets(1, 50))};
    holds.hold("fetchTickets");
    auto store = std::make_unique<TicketsStore>(service());
    test::await(store->loadTickets());  // the first load runs
    holds.release("fetchTickets");
    ASSERT_TRUE(test::waitUntil([&] { return !store->isInitTickets(); }));
    EXPECT_EQ(backend->callsOf("fetchTickets").size(), 1);

    backend->pages = {ticketPage(tickets(51, 10))};
    test::await(store->loadTickets());
    EXPECT_EQ(store->ticketsList().size(), 60);
    EXPECT_FALSE(store->isLoadingMoreTickets());
    test::await(store->loadTickets());  // the last page was not full
    EXPECT_EQ(backend->callsOf("fetchTickets").size(), 2);
}

// Run under AddressSanitizer by scripts/checks/sanitizers.sh: a store that is
// gone when its request completes is never written to.
TEST_F(TicketsStoreTest, AStoreDroppedDuringARequestIsLeftAlone) {
    // Three stores are destroyed mid-request: while a message page loads, while a reply is being
    // sent, and during the reload after a reply. Each task is then awaited to completion.
    backend->messagePage = [](qint64, qint64) { return Result<QList<MessageModel>>(messages(1, 100)); };
    {
        auto store = makeStore({ticket(1)});
        holds.hold("messages:1");
        auto opening = store->openTicket(ticket(1));
        store.reset();
        holds.release("messages:1");
        test::await(std::move(opening));
    }
    {
        auto store = makeStore({ticket(1)});
        test::await(store->openTicket(ticket(1)));
        store->replyController()->setText("bye");
        holds.hold("createTicketMessage");
        auto sending = store->sendReply();
        store.reset();
        holds.release("createTicketMessage");
        test::await(std::move(sending));
    }
    {
        auto store = makeStore({ticket(1)});
        test::await(store->openTicket(ticket(1)));
        store->replyController()->setText("bye");
        holds.hold("messages:1");
        auto sending = store->sendReply();
        // Lets the reply go out, so the store is destroyed while the reload after it is held on
        // "messages:1".
        settle();
        store.reset();
        holds.release("messages:1");
        test::await(std::move(sending));
    }
    // The second and third stores both sent their replies, which gives two calls.
    EXPECT_EQ(backend->callsOf("createTicketMessage").size(), 2);
}

}  // namespace
}  // namespace storetest
