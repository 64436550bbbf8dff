/*
 * Tests the tickets mock data source, which serves three sample tickets and a message thread for
 * each, with no preferences involved. Queries are JSON maps whose "limit" and "offset" members
 * shape the results. For the ticket list they are only copied into maxResults and page. For a
 * thread they slice the sample messages. Creating tickets or messages reports success but leaves
 * the samples unchanged.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/mock/tickets_mock_data_source.h"
#include "data/network/mappers/json_readers.h"
#include "data/storage/storage_test_support.h"
#include "support/test_support.h"

namespace {

// A free function, because these tests use TEST without a fixture; it runs the task to completion.
template <typename T>
T await(QCoro::Task<T> task) {
    return test::await(std::move(task));
}

// Collects ticket ids in list order, so comparisons also check the order of the samples.
QList<qint64> idsOf(const TicketListModel &list) {
    QList<qint64> ids;
    for (const TicketModel &ticket : list.items) ids << ticket.id;
    return ids;
}

}  // namespace

TEST(TicketsMockTest, TheTicketListIsAlwaysTheThreeSamplesWithTheQuerysPageNumbers) {
    TicketsMockDataSource mock;
    const TicketListModel one = await(mock.fetchTickets(QueryMap{{"limit", 1}})).value();
    EXPECT_EQ(idsOf(one), (QList<qint64>{1284, 1279, 1268}));
    // The limit of 1 is only copied into maxResults; all three tickets still come back.
    EXPECT_EQ(one.maxResults, 1);
    EXPECT_EQ(one.page, 0);
    EXPECT_EQ(one.total, 3);
    QList<TicketState> states;
    for (const TicketModel &ticket : one.items) {
        states << ticket.state;
        EXPECT_FALSE(ticket.hasNewMessages);
        EXPECT_EQ(ticket.department, 1);
        EXPECT_FALSE(ticket.name.isEmpty());
    }
    EXPECT_EQ(states, (QList<TicketState>{TicketState::open, TicketState::open, TicketState::closed}));

    const TicketListModel none = await(mock.fetchTickets(QueryMap::object())).value();
    // With no limit, maxResults falls back to 3, the sample count, and page to 0.
    EXPECT_EQ(none.maxResults, 3);
    EXPECT_EQ(none.page, 0);
    const TicketListModel later = await(mock.fetchTickets(QueryMap{{"limit", 20}, {"offset", 40}})).value();
    EXPECT_EQ(later.maxResults, 20);
    // The offset of 40 is copied into page as is, not divided by the limit.
    EXPECT_EQ(later.page, 40);
    EXPECT_EQ(later.items.size(), 3);
}

TEST(TicketsMockTest, AThreadIsReadWithinItsSampleList) {
    TicketsMockDataSource mock;
    const auto whole = await(mock.fetchTicketMessages(1284, QueryMap::object())).value();
    ASSERT_EQ(whole.size(), 3);
    EXPECT_FALSE(whole[0].manager.has_value()) << "the user's own message";
    ASSERT_TRUE(whole[1].manager.has_value());
    EXPECT_EQ(whole[1].manager->id, 7);
    EXPECT_TRUE(whole[1].manager->name.isEmpty());
    EXPECT_EQ(whole[0].created, QStringLiteral("12:18"));
    for (const MessageModel &message : whole) {
        // Every sample message reads with an id of 0 and as not yet viewed.
        EXPECT_EQ(message.id, 0);
        EXPECT_FALSE(message.viewed);
        EXPECT_FALSE(message.text.isEmpty());
    }

    struct Case {
        qint64 ticket;
        QueryMap query;
        qsizetype expected;
    };
    // Worked slices. Ticket 1284 has 3 messages, so offset 2 gives 1, and an offset of 3 or 10
    // gives an empty list, not an error. A limit of 0 gives 0. Offset 1 with the largest qint64
    // limit gives 2, without overflow. Ticket 1279 has 2 messages and ticket 1268 has 6, so limit
    // 4 at offset 3 gives 3. The unknown ticket 999 gives an empty list.
    const QList<Case> cases{
        {1284, QueryMap{{"offset", 2}}, 1},
        {1284, QueryMap{{"offset", 1}, {"limit", 1}}, 1},
        {1284, QueryMap{{"offset", 3}}, 0},
        {1284, QueryMap{{"offset", 10}}, 0},
        {1284, QueryMap{{"limit", 0}}, 0},
        {1284, QueryMap{{"offset", 1}, {"limit", std::numeric_limits<qint64>::max()}}, 2},
        {1279, QueryMap{{"limit", 100}, {"offset", 0}}, 2},
        {1268, QueryMap{{"limit", 100}, {"offset", 0}}, 6},
        {1268, QueryMap{{"limit", 4}, {"offset", 3}}, 3},
        {999, QueryMap::object(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(await(mock.fetchTicketMessages(c.ticket, c.query)).value().size(), c.expected)
            << c.ticket << " " << c.query.dump();
    // Slicing keeps the thread order: the message at offset 2 is the third message of the whole
    // thread.
    EXPECT_EQ(await(mock.fetchTicketMessages(1284, QueryMap{{"offset", 2}})).value().first().text, whole[2].text);
}

// A "limit" or "offset" that is not a non-negative integer fails the
// operation itself, like a query the remote source could not send.
TEST(TicketsMockTest, ABadLimitOrOffsetFailsTheOperation) {
    TicketsMockDataSource mock;
    for (const QueryMap &query :
         {QueryMap{{"limit", "1"}}, QueryMap{{"offset", 1.5}}, QueryMap{{"limit", -1}}, QueryMap{{"offset", -2}}}) {
        EXPECT_THROW(await(mock.fetchTickets(query)), JsonTypeError) << query.dump();
        EXPECT_THROW(await(mock.fetchTicketMessages(1284, query)), JsonTypeError) << query.dump();
    }
}

TEST(TicketsMockTest, CreatingChangesNothing) {
    TicketsMockDataSource mock;
    // The created ticket echoes the title and department, with id 0 and the open state.
    const TicketModel created =
        await(mock.createTicket(CreateTicketData{
                  .title = QStringLiteral("Subject"), .text = QStringLiteral("First message"), .department = 2}))
            .value();
    EXPECT_EQ(created,
              (TicketModel{.id = 0, .name = QStringLiteral("Subject"), .state = TicketState::open, .department = 2}));
    EXPECT_TRUE(await(mock.createTicketMessage(1284, CreateTicketMessageData{})).value());
    EXPECT_TRUE(await(mock.markTicketMessagesViewed(1284, 3)).value());
    // After the writes above, the thread and the ticket list keep their original sizes.
    EXPECT_EQ(await(mock.fetchTicketMessages(1284, QueryMap::object())).value().size(), 3);
    EXPECT_EQ(await(mock.fetchTickets(QueryMap::object())).value().items.size(), 3);
}
