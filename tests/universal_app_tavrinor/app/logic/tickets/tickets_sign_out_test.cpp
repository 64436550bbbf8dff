// Nothing of one account's support tickets shows after its sign-out: the
// settings store's sign-out over the run's real tickets service, with the
// tickets store the main shell builds on each entry (and drops with the
// shell when the sign-out leaves for the sign-in).
#include <gtest/gtest.h>

#include "recording_billing_hook.h"
#include "recording_router.h"
#include "scripted_tickets_repository.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/logic/tickets/tickets_store.h"

namespace storetest {
namespace {

struct NextSession {
    const char *name;
    bool guest;
    // The next session's first page: a guest's is refused (no token).
    Result<TicketListModel> firstPage;
    QList<qint64> listed;
};

class TicketsSignOutTest : public TicketsTest, public ::testing::WithParamInterface<NextSession> {
protected:
    void SetUp() override {
        TicketsTest::SetUp();
        router = std::make_unique<apptest::RecordingRouter>(
            navigation(), QStringList{QStringLiteral("/login"), QStringLiteral("/home")});
        navigation().go(QStringLiteral("/home"));
    }
    void TearDown() override {
        tickets.reset();
        settings.reset();
        TicketsTest::TearDown();
    }

    std::shared_ptr<SessionService> session() { return get<SessionService>(); }

    // The main shell's tickets store, its first page in.
    void enterSupport() {
        tickets = std::make_unique<TicketsStore>(service());
        ASSERT_TRUE(test::waitUntil([&] { return !tickets->isInitTickets(); }));
    }

    // The profile's "Log out": the navigation to the sign-in drops the main
    // shell and with it both stores.
    void signOut() {
        SettingsStore::Services services = SettingsStore::Services::from(serviceLocator());
        services.billingHook = billing;
        settings = std::make_unique<SettingsStore>(services);
        const QMetaObject::Connection dropping = QObject::connect(&router->router(), &Router::locationChanged, [this] {
            tickets->disposeControllers();
            tickets.reset();
            settings.reset();
        });
        auto signingOut = settings->logOutRequest();
        test::await(std::move(signingOut));
        QObject::disconnect(dropping);
        ASSERT_EQ(router->location(), "/login");
    }

    QList<qint64> shownIds() const {
        QList<qint64> ids;
        for (const TicketModel &t : tickets->tickets()) ids.append(t.id);
        return ids;
    }

    QStringList events;
    std::shared_ptr<apptest::RecordingBillingHook> billing = std::make_shared<apptest::RecordingBillingHook>(events);
    std::unique_ptr<apptest::RecordingRouter> router;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<TicketsStore> tickets;
};

TEST_P(TicketsSignOutTest, TheNextSessionStartsWithoutTheTicketsOfTheOneBefore) {
    const NextSession &next = GetParam();
    test::await(session()->setAuthenticated());
    backend->pages = {ticketPage({ticket(1, QStringLiteral("Refund for order 42")), ticket(2)})};
    backend->messagePage = [](qint64 id, qint64) { return Result<QList<MessageModel>>(messages(id * 10, 2)); };
    enterSupport();
    ASSERT_EQ(shownIds(), (QList<qint64>{1, 2}));
    test::await(tickets->openTicket(tickets->tickets().first()));
    ASSERT_EQ(tickets->selectedTicketMessages().size(), 2);

    // Support opened again just before the sign-out: its first page is
    // answered only once the account has left.
    tickets.reset();
    backend->pages = {ticketPage({ticket(1), ticket(2), ticket(3)})};
    holds.hold("fetchTickets");
    tickets = std::make_unique<TicketsStore>(service());
    signOut();
    holds.release("fetchTickets");
    ASSERT_TRUE(test::waitUntil([&] { return backend->pages.empty(); }));
    settle();
    EXPECT_EQ(service()->tickets().size(), 0) << "the late page was dropped";

    if (next.guest)
        test::await(session()->enterGuestMode());
    else
        test::await(session()->setAuthenticated());
    backend->pages = {next.firstPage};
    enterSupport();
    EXPECT_EQ(shownIds(), next.listed);
    // What the ticket panel lists: EmptyTickets stands in for an empty list.
    EXPECT_EQ(tickets->ticketsModel()->rowCount(), next.listed.size());
    EXPECT_EQ(tickets->mode(), TicketUiMode::create);
    EXPECT_EQ(tickets->selectedTicket().id, 0);
    EXPECT_TRUE(tickets->selectedTicketMessages().isEmpty());
}

const NextSession nextSessions[] = {
    {"AGuest", true, serverFailure(), {}},
    {"ASecondAccountWithoutTickets", false, ticketPage({}), {}},
    {"ASecondAccount", false, ticketPage({ticket(9, QStringLiteral("Second account's question"))}), {9}},
};
INSTANTIATE_TEST_SUITE_P(Sessions, TicketsSignOutTest, ::testing::ValuesIn(nextSessions),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace storetest
