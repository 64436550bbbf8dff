/*
 * Test-data builders and a scripted tickets backend for store tests that run over the real tickets
 * service. The builders make tickets, pages and messages with predictable ids and names.
 * ScriptedTicketsRepository answers from fields the test fills in and logs each call through the
 * Recorder base. Before answering, every operation except markTicketMessagesViewed waits on the
 * shared Holds object under its operation name. TicketsTest puts this backend into the store's
 * registry in SetUp, so the TicketsService it resolves talks to it.
 */
#pragma once

#include <QList>
#include <deque>
#include <functional>

#include "domain/fakes/fake_repositories.h"
#include "domain/repositories/tickets_repository.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/tickets/tickets_service.h"

namespace storetest {

// An empty name becomes "Ticket <id>", so ticket(3) is named "Ticket 3". The department is always
// 1.
inline TicketModel ticket(qint64 id, QString name = {}, TicketState state = TicketState::open,
                          bool hasNewMessages = false) {
    if (name.isEmpty()) name = QStringLiteral("Ticket %1").arg(id);
    return TicketModel{.id = id, .name = name, .state = state, .department = 1, .hasNewMessages = hasNewMessages};
}

// Tickets first, first + 1, ...
inline QList<TicketModel> tickets(qint64 first, qsizetype count) {
    QList<TicketModel> list;
    for (qsizetype i = 0; i < count; ++i) list.append(ticket(first + i));
    return list;
}

// The total equals the number of items passed in, so a page of three tickets has total 3.
inline TicketListModel ticketPage(QList<TicketModel> items) {
    return TicketListModel{.items = items, .total = items.size()};
}

// Messages first, first + 1, ... with the text "m<id>".
inline QList<MessageModel> messages(qint64 first, qsizetype count) {
    QList<MessageModel> list;
    for (qsizetype i = 0; i < count; ++i)
        list.append(MessageModel{.id = first + i, .text = QStringLiteral("m%1").arg(first + i)});
    return list;
}

// A server-defined remote failure with code 500, used to script a failed answer.
inline RemoteExceptionPtr serverFailure() { return makeRemoteException(RemoteExceptionKind::serverDefined, 500); }

// The tickets backend of a test: answers what the test put in, records each
// call, and waits while the test holds an operation ("fetchTickets",
// "messages:<ticket id>", "createTicket", "createTicketMessage").
class ScriptedTicketsRepository : public TicketsRepository, public DomainFakes::Recorder {
public:
    explicit ScriptedTicketsRepository(Holds &holds) : m_holds(holds) {}

    // Answered in order; an empty page once they are used up.
    std::deque<Result<TicketListModel>> pages;
    // Called for each page request with the ticket id and offset. The default gives every ticket
    // an empty message list.
    std::function<Result<QList<MessageModel>>(qint64 ticketId, qint64 offset)> messagePage = [](qint64, qint64) {
        return Result<QList<MessageModel>>(QList<MessageModel>{});
    };
    Result<TicketModel> created = ticket(100, QStringLiteral("New"));
    Result<bool> replied = true;
    Result<bool> marked = true;

    QCoro::Task<Result<TicketListModel>> fetchTickets(QueryMap q) override {
        record("fetchTickets", q);
        // The call is recorded before the hold is taken, so a test can see the call while its
        // answer is still held back. The page is chosen only after release, so pages pushed during
        // the hold still count.
        auto held = m_holds.pass(QStringLiteral("fetchTickets"));
        co_await std::move(held);
        // Once the scripted pages run out, the answer is an empty page rather than a failure.
        if (pages.empty()) co_return ticketPage({});
        Result<TicketListModel> page = pages.front();
        pages.pop_front();
        co_return page;
    }
    QCoro::Task<Result<QList<MessageModel>>> fetchTicketMessages(qint64 id, qint64 pageSize, qint64 offset) override {
        record("fetchTicketMessages", id, pageSize, offset);
        // Holds are keyed per ticket, so ticket 42 waits on "messages:42". One ticket's messages
        // can be held while another's go through.
        auto held = m_holds.pass(QStringLiteral("messages:%1").arg(id));
        co_await std::move(held);
        co_return messagePage(id, offset);
    }
    QCoro::Task<Result<TicketModel>> createTicket(CreateTicketModel ticket) override {
        record("createTicket", ticket.name, ticket.text, ticket.department);
        auto held = m_holds.pass(QStringLiteral("createTicket"));
        co_await std::move(held);
        co_return created;
    }
    QCoro::Task<Result<bool>> createTicketMessage(qint64 id, CreateTicketMessageModel message) override {
        record("createTicketMessage", id, message);
        auto held = m_holds.pass(QStringLiteral("createTicketMessage"));
        co_await std::move(held);
        co_return replied;
    }
    QCoro::Task<Result<bool>> markTicketMessagesViewed(qint64 id, qint64 last) override {
        record("markTicketMessagesViewed", id, last);
        co_return marked;
    }

    // Matches a recorded entry that is exactly the operation name, or the name followed by a
    // space. So "fetchTickets" finds "fetchTickets ..." but not "fetchTicketMessages ...".
    QStringList callsOf(const QString &operation) const {
        QStringList found;
        for (const QString &call : calls)
            if (call.startsWith(operation + QLatin1Char(' ')) || call == operation) found.append(call);
        return found;
    }

private:
    Holds &m_holds;
};

// A test over the real tickets service and the scripted backend.
class TicketsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Replaces the registered tickets repository with one that shares the fixture's holds, and
        // keeps the typed pointer so tests can script it.
        backend = replace<TicketsRepository>(std::make_shared<ScriptedTicketsRepository>(holds));
    }

    std::shared_ptr<TicketsService> service() { return get<TicketsService>(); }
    QList<qint64> listedIds() {
        QList<qint64> ids;
        // Ids in the service's current list order, for comparing with an expected order.
        for (const TicketModel &t : service()->tickets().items()) ids.append(t.id);
        return ids;
    }

    std::shared_ptr<ScriptedTicketsRepository> backend;
};

}  // namespace storetest
