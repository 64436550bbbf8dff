/*
 * Drives the tickets repository end to end against one TLS fake backend: TicketsRemoteDataSource
 * sits on TicketsApiService, which sits on a client carrying the access token, re-login and
 * failover. The repository also gets a mock source that counts its calls, and TearDown requires
 * that count to be zero, so every result below comes through the remote path. The tests cover how
 * ticket records map to a state, how page numbers come from the query, the message query and
 * manager mapping, the bodies of new tickets, replies and mark-viewed, and that client failures
 * arrive unchanged.
 */
#include <gtest/gtest.h>

#include "data/network/http/http_request.h"
#include "data/remote/tickets/tickets_remote_data_source.h"
#include "data/remote/tickets/tickets_repository_impl.h"
#include "domain/use_cases/tickets_use_cases.h"
#include "data/remote/remote_test_support.h"

using fake::FakeRoute;
using json = nlohmann::ordered_json;

namespace {

// Stands in for the mock source: it must never be called.
class UntouchedTicketsSource : public TicketsDataSource {
public:
    // Incremented on every call; TearDown requires it to stay zero.
    int calls = 0;
    QCoro::Task<Result<TicketListModel>> fetchTickets(QueryMap) override { co_return touched(); }
    QCoro::Task<Result<QList<MessageModel>>> fetchTicketMessages(qint64, QueryMap) override { co_return touched(); }
    QCoro::Task<Result<TicketModel>> createTicket(CreateTicketData) override { co_return touched(); }
    QCoro::Task<Result<bool>> createTicketMessage(qint64, CreateTicketMessageData) override { co_return touched(); }
    QCoro::Task<Result<bool>> markTicketMessagesViewed(qint64, qint64) override { co_return touched(); }

private:
    // Every override ends here: it counts the call and fails with the shared unknown constant.
    RemoteExceptionPtr touched() {
        ++calls;
        return RemoteExceptions::unknown();
    }
};

class TicketsTest : public remotetest::OneBackend {
protected:
    void SetUp() override {
        remotetest::OneBackend::SetUp();
        // The client gets both interceptors and the fixture's switcher, so requests carry the
        // access token from the fixture's store.
        remote = std::make_shared<TicketsRemoteDataSource>(
            std::make_shared<TicketsApiService>(tokenClient<SettingsAppServerApiClient>()));
        mock = std::make_shared<UntouchedTicketsSource>();
        repository = std::make_shared<TicketsRepositoryImpl>(remote, mock);
    }
    void TearDown() override {
        // Checked before the base TearDown so a stray call to the mock fails the test that made
        // it.
        EXPECT_EQ(mock->calls, 0);
        remotetest::OneBackend::TearDown();
    }

    std::shared_ptr<TicketsRemoteDataSource> remote;
    std::shared_ptr<UntouchedTicketsSource> mock;
    std::shared_ptr<TicketsRepositoryImpl> repository;
};

}  // namespace

TEST_F(TicketsTest, TicketRecordsMapToTheirState) {
    struct Case {
        const char *name;
        json record;
        TicketModel expected;
    };
    // The state is closed whenever closed is true, even with new messages; an open ticket with new
    // messages is waiting; otherwise it is open. Null fields read as absent, and first_message is
    // not carried into the model.
    const std::vector<Case> cases = {
        {"closed wins over new messages",
         {{"id", 3}, {"closed", true}, {"new_messages", true}},
         {.id = 3, .state = TicketState::closed, .hasNewMessages = true}},
        {"new messages of an open ticket",
         {{"id", 4}, {"closed", false}, {"new_messages", true}},
         {.id = 4, .state = TicketState::waiting, .hasNewMessages = true}},
        {"open without new messages", {{"id", 5}, {"closed", false}}, {.id = 5, .state = TicketState::open}},
        {"fraction of an id is dropped", {{"id", 12.9}}, {.id = 12}},
        {"every field",
         {{"id", 6},
          {"title", "Refund"},
          {"first_message", "not carried"},
          {"department", 2},
          {"create_date", "2024-01-02"},
          {"update_date", "2024-01-03"},
          {"new_messages", nullptr},
          {"closed", nullptr}},
         {.id = 6, .created = "2024-01-02", .updated = "2024-01-03", .name = "Refund", .department = 2}},
        {"nothing at all", json::object(), TicketModel{}},
    };
    for (const auto &c : cases) {
        // Each record is answered as a one-element list under the same query.
        answer("GET", QStringLiteral("/tickets"), FakeRoute::json(200, json::array({c.record})));
        const auto page = test::await(repository->fetchTickets({{"limit", 50}, {"offset", 0}}));
        ASSERT_TRUE(page.isSuccess()) << c.name;
        ASSERT_EQ(page.value().items.size(), 1) << c.name;
        EXPECT_EQ(page.value().items.first(), c.expected)
            << c.name << ": " << page.value().items.first().toString().toStdString();
    }
}

TEST_F(TicketsTest, TicketPagesTakeTheirNumbersFromTheQueryAndFailWhole) {
    const json three = json::array({{{"id", 1}}, {{"id", 2}}, {{"id", 3}}});
    struct Case {
        const char *name;
        QueryMap query;
        json body;
        std::optional<std::tuple<qint64, qint64, qint64>> numbers;  // maxResults, page, total; none: kind unknown
    };
    // maxResults is the limit, or the number of items received when there is none; page is the
    // offset itself (0 when absent); total is the number received. For example, offset 100 with no
    // limit and three items answered gives (3, 100, 3).
    const std::vector<Case> cases = {
        {"limit and offset", {{"limit", 50}, {"offset", 100}}, three, std::tuple{50, 100, 3}},
        {"no limit: the count received", {{"offset", 100}}, three, std::tuple{3, 100, 3}},
        {"no offset: page 0", {{"limit", 50}}, three, std::tuple{50, 0, 3}},
        {"a text id fails the page", {{"limit", 50}}, json::array({{{"id", 1}}, {{"id", "12"}}}), std::nullopt},
        {"an object instead of a list", {{"limit", 50}}, json{{"id", 1}}, std::nullopt},
        {"a text limit", {{"limit", "50"}}, three, std::nullopt},
        {"a fractional offset", {{"limit", 50}, {"offset", 1.5}}, three, std::nullopt},
    };
    for (const auto &c : cases) {
        answer("GET", QStringLiteral("/tickets"), FakeRoute::json(200, c.body));
        const auto page = test::await(repository->fetchTickets(c.query));
        // The failures come from parsing the answer or the query, not from HTTP, so they carry no
        // error code.
        if (!c.numbers) {
            ASSERT_TRUE(page.isFailure()) << c.name;
            EXPECT_EQ(page.error()->kind(), RemoteExceptionKind::unknown) << c.name;
            EXPECT_FALSE(page.error()->httpErrorCode()) << c.name;
            continue;
        }
        ASSERT_TRUE(page.isSuccess()) << c.name;
        const auto [maxResults, offset, total] = *c.numbers;
        EXPECT_EQ(page.value().maxResults, maxResults) << c.name;
        EXPECT_EQ(page.value().page, offset) << c.name;
        EXPECT_EQ(page.value().total, total) << c.name;
        EXPECT_EQ(page.value().items.size(), 3) << c.name;
        // The query goes out unchanged.
        EXPECT_EQ(lastRequest().rawQuery, encodeQuery(c.query)) << c.name;
    }
}

TEST_F(TicketsTest, MessagesAskForAHundredAndMapTheirManager) {
    answer("GET", QStringLiteral("/tickets/9/messages"),
           FakeRoute::json(200, json::array({
                                    {{"id", 1}, {"text", "hello"}, {"create_date", "d1"}, {"viewed", true}},
                                    {{"id", 2}, {"manager", nullptr}},
                                    {{"id", 3}, {"manager", {{"id", 5}}}},
                                    {{"id", 4}, {"manager", {{"id", 6}, {"name", "Ann"}}}},
                                })));
    // The use case asks for 100 messages starting at offset 200, as the recorded query shows.
    const auto messages = test::await(FetchTicketMessagesUseCase(repository).execute(9, 200));
    ASSERT_TRUE(messages.isSuccess());
    // A null manager and an absent one both map to no manager, and a manager object with only an
    // id keeps its other fields at their defaults.
    const QList<MessageModel> expected{
        {.id = 1, .text = "hello", .created = "d1", .viewed = true},
        {.id = 2},
        {.id = 3, .manager = MessageManagerModel{.id = 5}},
        {.id = 4, .manager = MessageManagerModel{.id = 6, .name = "Ann"}},
    };
    EXPECT_EQ(messages.value(), expected);
    EXPECT_EQ(lastRequest().method, QByteArray("GET"));
    EXPECT_EQ(lastRequest().rawQuery, QStringLiteral("limit=100&offset=200"));

    // A manager that is not an object fails the whole list.
    answer("GET", QStringLiteral("/tickets/9/messages"), FakeRoute::json(200, json::array({{{"manager", 5}}})));
    // The repository takes the limit and offset directly, here 100 and 0.
    const auto bad = test::await(repository->fetchTicketMessages(9, 100, 0));
    ASSERT_TRUE(bad.isFailure());
    EXPECT_EQ(bad.error()->kind(), RemoteExceptionKind::unknown);
}

TEST_F(TicketsTest, ANewTicketGoesOutWithTheDepartmentWireId) {
    // The backend answers 201; the created ticket is mapped from that answer.
    answer("POST", QStringLiteral("/ticket"),
           FakeRoute::json(201, {{"id", 77}, {"title", "Money back"}, {"first_message", "Please"}, {"department", 2}}));
    const auto created =
        test::await(CreateTicketUseCase(repository)
                        .execute(CreateTicketModel{
                            .name = "Money back", .text = "Please", .department = SupportDepartmentType::refund}));
    ASSERT_TRUE(created.isSuccess());
    // first_message is not carried into the model, only the department wire id.
    EXPECT_EQ(created.value(), (TicketModel{.id = 77, .name = "Money back", .department = 2}));
    const auto request = lastRequest();
    EXPECT_EQ(request.method, QByteArray("POST"));
    // The refund department goes out as wire id 2, with the keys in the order title, text,
    // department.
    EXPECT_EQ(request.body, QByteArray(R"({"title":"Money back","text":"Please","department":2})"));

    // A 201 whose body is a list rather than an object fails with kind unknown.
    answer("POST", QStringLiteral("/ticket"), FakeRoute::json(201, json::array()));
    const auto notAnObject = test::await(repository->createTicket(CreateTicketModel{.name = "x"}));
    ASSERT_TRUE(notAnObject.isFailure());
    EXPECT_EQ(notAnObject.error()->kind(), RemoteExceptionKind::unknown);
}

TEST_F(TicketsTest, RepliesAndMarkViewedYieldTrueWhateverTheBodyHolds) {
    // Whatever the body holds, whether an object, a list, plain text or an empty 204 labelled
    // JSON, both calls yield true.
    for (const FakeRoute &body : {FakeRoute::json(200, json::object()), FakeRoute::json(200, json::array({1})),
                                  FakeRoute::text(200, "ok"), FakeRoute::text(204, "", "application/json")}) {
        answer("POST", QStringLiteral("/tickets/9/message"), body);
        answer("POST", QStringLiteral("/tickets/9/mark-viewed"), body);
        const auto reply = test::await(repository->createTicketMessage(9, CreateTicketMessageModel{.text = "thanks"}));
        ASSERT_TRUE(reply.isSuccess());
        EXPECT_TRUE(reply.value());
        EXPECT_EQ(lastRequest().body, QByteArray(R"({"text":"thanks"})"));
        // A reply sends its text in the body and nothing in the query.
        EXPECT_TRUE(lastRequest().rawQuery.isEmpty());

        const auto viewed = test::await(repository->markTicketMessagesViewed(9, 41));
        ASSERT_TRUE(viewed.isSuccess());
        EXPECT_TRUE(viewed.value());
        const auto mark = lastRequest();
        EXPECT_EQ(mark.method, QByteArray("POST"));
        EXPECT_TRUE(mark.body.isEmpty());
        // Mark-viewed sends no body and passes the last message id in the query.
        EXPECT_EQ(mark.rawQuery, QStringLiteral("last_message_id=41"));
    }
}

TEST_F(TicketsTest, TheClientsFailuresArriveUnchanged) {
    // A 403 passes through with kind serverDefined, its status code, and its body as the general
    // messages.
    answer("GET", QStringLiteral("/tickets"), FakeRoute::json(403, {{"detail", "Forbidden."}}));
    const auto page = test::await(repository->fetchTickets({}));
    ASSERT_TRUE(page.isFailure());
    EXPECT_EQ(page.error()->kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(page.error()->httpErrorCode(), 403);
    EXPECT_EQ(page.error()->generalMessages(), (json{{"detail", "Forbidden."}}));
}
