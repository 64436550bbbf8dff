/*
 * Tests TicketsService against the scripted `backend`. Each test queues ticket pages, message
 * pages and results, drives the service's coroutines with test::await, and then checks the listed
 * ids, offset, paging flags and the request strings `backend` recorded. `holds` keeps a named
 * operation waiting, so a test can act while a request is still in flight. Together the tests
 * cover merging pages by id, refusing overlapping loads, failures that leave state alone, marking
 * a ticket through its first message page, created tickets, clearData dropping late answers, and
 * replies.
 */
#include "universal_app_tavrinor/app/logic/tickets/tickets_service.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "scripted_tickets_repository.h"

namespace storetest {
namespace {

// One paging scenario: `firstPage` is loaded with a clearing fetch and `nextPage` with a plain
// fetch, then the list and paging state are compared with the expected fields.
struct MergeCase {
    const char *name;
    QList<TicketModel> firstPage;
    QList<TicketModel> nextPage;
    QList<qint64> ids;    // the list afterwards
    QStringList namesOf;  // names of the listed tickets, where checked ("" = not checked)
    qint64 offset;        // the next page's offset
    bool isMoreTickets;
};

class TicketMergeTest : public TicketsTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(TicketMergeTest, APageMergesIntoTheList) {
    const MergeCase &c = GetParam();
    // Pages are handed out in order, so the clearing fetch gets `firstPage` and the following
    // fetch gets `nextPage`.
    backend->pages = {ticketPage(c.firstPage), ticketPage(c.nextPage)};
    auto svc = service();
    ASSERT_TRUE(test::await(svc->fetchTickets(true)));
    // The spy is created after the first load, so it sees only what the further page does to the
    // model.
    QSignalSpy resets(&svc->tickets(), &QAbstractItemModel::modelReset);
    ASSERT_TRUE(test::await(svc->fetchTickets()));

    EXPECT_EQ(listedIds(), c.ids);
    // Only positions with a non-empty expected name are compared, which lets a case check just the
    // rows it cares about.
    for (qsizetype i = 0; i < c.namesOf.size(); ++i)
        if (!c.namesOf[i].isEmpty()) {
            EXPECT_EQ(svc->tickets().items()[i].name, c.namesOf[i]) << i;
        }
    EXPECT_EQ(svc->offset(), c.offset);
    EXPECT_EQ(svc->isMoreTickets(), c.isMoreTickets);
    EXPECT_EQ(resets.size(), 0) << "a further page changes rows, it never resets the list";
    // The second request's offset equals the first page's size, so paging counts every received
    // row, not only the rows that were new.
    EXPECT_EQ(backend->callsOf("fetchTickets").last(),
              R"(fetchTickets {"limit":50,"offset":)" + QString::number(c.firstPage.size()) + "}");
}

// Traces: 50 then 2 tickets give ids 1..52, offset 52, and paging closes because 2 < 50. Ids 1,2,3
// followed by 3,4,2 replace 2 and 3 in place, append 4, and move the offset 3+3=6. A repeated id 5
// counts twice toward the offset (1+2=3). An empty page leaves 50 rows and closes paging.
const MergeCase mergeCases[] = {
    {"NewTicketsAreAppended",
     tickets(1, 50),
     tickets(51, 2),
     [] {
         // Builds the expected ids 1..52 for the appended case.
         QList<qint64> ids;
         for (qint64 i = 1; i <= 52; ++i) ids.append(i);
         return ids;
     }(),
     {},
     52,
     false},
    {"RepeatedIdsAreReplacedInPlaceAndTheOffsetGrowsByTheWholePage",
     {ticket(1), ticket(2), ticket(3)},
     {ticket(3, "three"), ticket(4), ticket(2, "two")},
     {1, 2, 3, 4},
     {"Ticket 1", "two", "three", "Ticket 4"},
     6,
     false},
    {"AnIdTwiceInOnePageIsListedOnceWithTheLaterOne",
     {ticket(1)},
     {ticket(5, "first"), ticket(5, "second")},
     {1, 5},
     {"", "second"},
     3,
     false},
    {"AnEmptyPageEndsPagingAndChangesNothing",
     tickets(1, 50),
     {},
     [] {
         QList<qint64> ids;
         for (qint64 i = 1; i <= 50; ++i) ids.append(i);
         return ids;
     }(),
     {},
     50,
     false},
};

// The last argument names each instantiated test after its case's `name`.
INSTANTIATE_TEST_SUITE_P(Pages, TicketMergeTest, ::testing::ValuesIn(mergeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A page of 50 fills the limit, so more pages may exist and paging stays open.
TEST_F(TicketsTest, AFullPageLeavesPagingOpen) {
    backend->pages = {ticketPage(tickets(1, 50))};
    ASSERT_TRUE(test::await(service()->fetchTickets(true)));
    EXPECT_TRUE(service()->isMoreTickets());
    EXPECT_EQ(service()->offset(), 50);
}

// While the first fetch is held, a second fetch returns false at once, and the call log shows it
// sent no request of its own.
TEST_F(TicketsTest, APageAskedForWhileOneLoadsIsRefusedWithoutARequest) {
    backend->pages = {ticketPage(tickets(1, 3))};
    holds.hold("fetchTickets");
    auto first = service()->fetchTickets(true);
    EXPECT_FALSE(test::await(service()->fetchTickets()));
    EXPECT_EQ(backend->callsOf("fetchTickets").size(), 1);
    holds.release("fetchTickets");
    EXPECT_TRUE(test::await(std::move(first)));
    EXPECT_EQ(listedIds(), (QList<qint64>{1, 2, 3}));
}

// The failing clearing fetch consumes the serverFailure page, yet the 50 rows, the offset and the
// open paging all survive it.
TEST_F(TicketsTest, AFailingClearingPageChangesNothing) {
    backend->pages = {ticketPage(tickets(1, 50)), serverFailure()};
    auto svc = service();
    ASSERT_TRUE(test::await(svc->fetchTickets(true)));
    EXPECT_FALSE(test::await(svc->fetchTickets(true)));
    EXPECT_EQ(svc->tickets().size(), 50);
    EXPECT_EQ(svc->offset(), 50);
    EXPECT_TRUE(svc->isMoreTickets());
    // The next page still asks from where the list ends.
    test::await(svc->fetchTickets());
    EXPECT_EQ(backend->callsOf("fetchTickets").last(), R"(fetchTickets {"limit":50,"offset":50})");
}

// init runs a clearing fetch: while it is held, isInitTickets is true. Afterwards only ticket 7
// remains, the offset is 1, and the request went out with offset 0.
TEST_F(TicketsTest, InitReloadsFromTheFirstPageAndSaysSoWhileItRuns) {
    backend->pages = {ticketPage(tickets(1, 50)), ticketPage({ticket(7)})};
    auto svc = service();
    ASSERT_TRUE(test::await(svc->fetchTickets(true)));
    holds.hold("fetchTickets");
    auto init = svc->init();
    EXPECT_TRUE(svc->isInitTickets());
    holds.release("fetchTickets");
    test::await(std::move(init));
    EXPECT_FALSE(svc->isInitTickets());
    EXPECT_EQ(listedIds(), (QList<qint64>{7}));
    EXPECT_EQ(svc->offset(), 1);
    EXPECT_EQ(backend->callsOf("fetchTickets").last(), R"(fetchTickets {"limit":50,"offset":0})");
}

// One ticket state before the first message page is read, and the state expected afterwards.
struct MarkCase {
    const char *name;
    TicketState before;
    TicketState after;
};

class TicketMarkTest : public TicketsTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(TicketMarkTest, TheFirstMessagePageMarksTheTicketRead) {
    const MarkCase &c = GetParam();
    // Ticket 2 starts in `before` with its last flag set; ticket 1 is a plain ticket that must not
    // change.
    backend->pages = {ticketPage({ticket(1), ticket(2, {}, c.before, true)})};
    // messages(5, 3) yields ids 5..7. The mark call below sends ticket 2 together with 7, the
    // highest of these ids.
    backend->messagePage = [](qint64, qint64) { return Result<QList<MessageModel>>(messages(5, 3)); };
    auto svc = service();
    ASSERT_TRUE(test::await(svc->fetchTickets(true)));
    const QList<MessageModel> page = test::await(svc->messagesByTicketId(2));
    EXPECT_EQ(page.size(), 3);
    EXPECT_EQ(backend->callsOf("markTicketMessagesViewed"), QStringList{"markTicketMessagesViewed 2 7"});
    const TicketModel marked = svc->tickets().items()[1];
    EXPECT_EQ(marked, ticket(2, {}, c.after, false));
    EXPECT_EQ(svc->tickets().items()[0], ticket(1)) << "other tickets stay";
}

// Only a waiting ticket changes state (to open); open and closed tickets keep theirs, though the
// flag is cleared in every case.
const MarkCase markCases[] = {
    {"WaitingBecomesOpen", TicketState::waiting, TicketState::open},
    {"OpenStaysOpen", TicketState::open, TicketState::open},
    {"ClosedStaysClosed", TicketState::closed, TicketState::closed},
};
INSTANTIATE_TEST_SUITE_P(States, TicketMarkTest, ::testing::ValuesIn(markCases),
                         [](const auto &info) { return std::string(info.param.name); });

// No mark is sent for ticket 1 (empty page), ticket 2 (only ids 0 and -4), or ticket 3 (a page at
// offset 100). The last request shows the id, limit 100 and offset 100.
TEST_F(TicketsTest, NoMarkForAPageWithoutAPositiveIdOrALaterPage) {
    backend->messagePage = [](qint64 id, qint64) {
        if (id == 1) return Result<QList<MessageModel>>(QList<MessageModel>{});
        if (id == 2) return Result<QList<MessageModel>>(QList<MessageModel>{{.id = 0}, {.id = -4}});
        return Result<QList<MessageModel>>(messages(200, 2));
    };
    auto svc = service();
    test::await(svc->messagesByTicketId(1));
    test::await(svc->messagesByTicketId(2));
    test::await(svc->messagesByTicketId(3, 100));
    EXPECT_TRUE(backend->callsOf("markTicketMessagesViewed").isEmpty());
    EXPECT_EQ(backend->callsOf("fetchTicketMessages").last(), "fetchTicketMessages 3 100 100");
}

TEST_F(TicketsTest, AFailedMessagePageIsEmptyAndAFailedMarkChangesNothing) {
    backend->pages = {ticketPage({ticket(2, {}, TicketState::waiting, true)})};
    // Only the mark fails here; message pages for ticket 2 still succeed.
    backend->marked = serverFailure();
    backend->messagePage = [](qint64 id, qint64) {
        return id == 2 ? Result<QList<MessageModel>>(messages(1, 2)) : Result<QList<MessageModel>>(serverFailure());
    };
    auto svc = service();
    ASSERT_TRUE(test::await(svc->fetchTickets(true)));
    // A failed message page comes back as an empty list, not as an error.
    EXPECT_TRUE(test::await(svc->messagesByTicketId(9)).isEmpty());
    EXPECT_EQ(test::await(svc->messagesByTicketId(2)).size(), 2);
    // Because the mark failed, ticket 2 keeps its waiting state and its flag.
    EXPECT_EQ(svc->tickets().items()[0], ticket(2, {}, TicketState::waiting, true));
}

// A created ticket whose id is already listed moves to the front in its new form; a new id is put
// in front. Neither changes the offset or resets the model, and a failed creation returns false
// with the list untouched.
TEST_F(TicketsTest, ACreatedTicketStandsFirstOnce) {
    backend->pages = {ticketPage({ticket(1), ticket(2), ticket(3)})};
    auto svc = service();
    ASSERT_TRUE(test::await(svc->fetchTickets(true)));
    QSignalSpy resets(&svc->tickets(), &QAbstractItemModel::modelReset);

    backend->created = ticket(2, "again");
    EXPECT_TRUE(test::await(svc->createTicket({.name = "again", .text = "t"})));
    EXPECT_EQ(listedIds(), (QList<qint64>{2, 1, 3}));
    EXPECT_EQ(svc->tickets().items()[0].name, "again");

    backend->created = ticket(9);
    EXPECT_TRUE(test::await(svc->createTicket({.name = "n", .text = "t"})));
    EXPECT_EQ(listedIds(), (QList<qint64>{9, 2, 1, 3}));
    EXPECT_EQ(svc->offset(), 3) << "a created ticket does not move the paging";
    EXPECT_EQ(resets.size(), 0);

    backend->created = serverFailure();
    EXPECT_FALSE(test::await(svc->createTicket({.name = "n", .text = "t"})));
    EXPECT_EQ(listedIds(), (QList<qint64>{9, 2, 1, 3}));
}

// The sign-out clears the list of the whole run; what the account that left
// still had on its way lands nowhere, and the next session's first page is
// asked for at once.
TEST_F(TicketsTest, AClearingEmptiesTheListAndDropsWhatWasOnItsWay) {
    backend->pages = {ticketPage(tickets(1, 50))};
    backend->messagePage = [](qint64, qint64) { return Result<QList<MessageModel>>(messages(1, 2)); };
    auto svc = service();
    ASSERT_TRUE(test::await(svc->fetchTickets(true)));
    backend->pages = {ticketPage(tickets(51, 2)), ticketPage({ticket(7)})};
    backend->created = ticket(60);
    // Message fetches are held per ticket under "messages:<id>", so only ticket 3's fetch waits
    // here.
    for (const char *operation : {"fetchTickets", "messages:3", "createTicket"}) holds.hold(operation);
    auto latePage = svc->fetchTickets();
    auto lateMessages = svc->messagesByTicketId(3);
    auto lateTicket = svc->createTicket({.name = "late", .text = "t"});
    // The spy starts after the late requests are out, so its one reset comes from clearData alone.
    QSignalSpy resets(&svc->tickets(), &QAbstractItemModel::modelReset);

    svc->clearData();
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(svc->tickets().size(), 0);
    EXPECT_EQ(svc->offset(), 0);
    EXPECT_TRUE(svc->isMoreTickets());
    EXPECT_FALSE(svc->isInitTickets());
    // The next session's first page goes out at once: the late one no longer guards.
    auto firstPage = svc->fetchTickets(true);
    EXPECT_EQ(backend->callsOf("fetchTickets").size(), 3);

    holds.release("fetchTickets");
    // The late page returns false and adds nothing, even though the backend answered it.
    EXPECT_FALSE(test::await(std::move(latePage)));
    EXPECT_TRUE(test::await(std::move(firstPage)));
    holds.release("messages:3");
    EXPECT_TRUE(test::await(std::move(lateMessages)).isEmpty());
    EXPECT_TRUE(backend->callsOf("markTicketMessagesViewed").isEmpty()) << "nothing marked for the account that left";
    holds.release("createTicket");
    // The creation succeeded on the backend, but after clearData its ticket 60 is not put on the
    // list.
    EXPECT_TRUE(test::await(std::move(lateTicket))) << "it was created, only not listed";
    // Only the new session's page (ticket 7) is listed, and the offset counts just that one row.
    EXPECT_EQ(listedIds(), QList<qint64>{7});
    EXPECT_EQ(svc->offset(), 1);
}

// A reply reports success as true and a server failure as false. Both calls are logged with the
// ticket id and the text.
TEST_F(TicketsTest, AReplyIsSentWithItsTextAndAFailureIsFalse) {
    EXPECT_TRUE(test::await(service()->createTicketMessage(4, "hello")));
    backend->replied = serverFailure();
    EXPECT_FALSE(test::await(service()->createTicketMessage(4, "again")));
    EXPECT_EQ(backend->callsOf("createTicketMessage"),
              (QStringList{"createTicketMessage 4 hello", "createTicketMessage 4 again"}));
}

}  // namespace
}  // namespace storetest
