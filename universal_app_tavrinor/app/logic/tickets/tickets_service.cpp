/*
 * Keeps the run's support-ticket list and sends every ticket request through NetworkRequestHandler
 * and the use cases of AppUseCases. Paging goes through fetchTickets, which alone owns the
 * m_isFetching guard and the m_offset counter; init wraps a clearing fetch in the isInitTickets
 * flag, and messagesByTicketId chains into markMessagesViewed for a first page. Each coroutine
 * notes m_session and a QPointer to itself before it suspends. After resuming it touches the list
 * only when the object still lives and clearData has not bumped the session meanwhile.
 */
#include "universal_app_tavrinor/app/logic/tickets/tickets_service.h"

#include <QPointer>
#include <algorithm>

#include "domain/entities/create_ticket_message_model.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

namespace {

// Role names and getters for the list model; state is handed out as the enum's integer value.
QList<ListModel<TicketModel>::Role> ticketRoles() {
    return {{"ticketId", [](const TicketModel &t) { return QVariant(t.id); }},
            {"name", [](const TicketModel &t) { return QVariant(t.name); }},
            {"created", [](const TicketModel &t) { return QVariant(t.created); }},
            {"updated", [](const TicketModel &t) { return QVariant(t.updated); }},
            {"state", [](const TicketModel &t) { return QVariant(int(t.state)); }},
            {"department", [](const TicketModel &t) { return QVariant(t.department); }},
            {"hasNewMessages", [](const TicketModel &t) { return QVariant(t.hasNewMessages); }}};
}

// Linear search of a plain list by id, -1 when absent; used to merge repeats within one page
// before anything reaches the model.
qsizetype indexOfId(const QList<TicketModel> &tickets, qint64 id) {
    const auto at = std::find_if(tickets.begin(), tickets.end(), [id](const TicketModel &t) { return t.id == id; });
    return at == tickets.end() ? -1 : at - tickets.begin();
}

}  // namespace

TicketsService::TicketsService(std::shared_ptr<AppUseCases> useCases, QObject *parent)
    : QObject(parent), m_useCases(std::move(useCases)), m_tickets(ticketRoles()) {}

TicketsService::~TicketsService() = default;

QCoro::Task<void> TicketsService::init() {
    QPointer<TicketsService> self(this);
    const quint64 session = m_session;
    // A clearing meanwhile ended this load; the flag is the next session's.
    const auto current = [&] { return self && isSession(session); };
    // Raised before the fetch starts; if fetchTickets refuses at once because another page runs,
    // the flag drops again straight away.
    m_isInitTickets = true;
    try {
        auto fetching = fetchTickets(true);
        co_await std::move(fetching);
    } catch (...) {
        // The flag is lowered before rethrowing, so the error still propagates; a stale run leaves
        // the flag to the newer session.
        if (current()) m_isInitTickets = false;
        throw;
    }
    if (current()) m_isInitTickets = false;
}

QCoro::Task<bool> TicketsService::fetchTickets(bool isClear) {
    // A second request at the same time would read the same offset and add the same page twice.
    if (m_isFetching) co_return false;
    QPointer<TicketsService> self(this);
    const quint64 session = m_session;
    m_isFetching = true;
    // Offset 0 for a clearing page, otherwise the count of tickets received so far, e.g. 100 after
    // two full pages.
    const QueryMap query{{"limit", kTicketPageLimit}, {"offset", isClear ? 0 : m_offset}};
    std::optional<TicketListModel> page;
    try {
        auto handling = NetworkRequestHandler::handle(
            [useCase = m_useCases->fetchTicketsUseCase.get(), query] { return useCase->execute(query); }, {}, false);
        page = co_await std::move(handling);
    } catch (...) {
        if (self && isSession(session)) m_isFetching = false;
        throw;
    }
    // A destroyed service has no list left to update; the result only tells whether a page came.
    if (!self) co_return page.has_value();
    // The clearing freed the guard already; the page was the account's that left.
    if (!isSession(session)) co_return false;
    m_isFetching = false;
    if (!page) co_return false;

    const PropertyUpdateGroup together;
    if (isClear) {
        // One reset for the new first page, not an emptied list and then rows.
        QList<TicketModel> fresh;
        // Repeats inside the page collapse into one row at the first position, holding the last
        // copy's data: ids 7, 9, 7 give rows 7 (second copy) and 9.
        for (const TicketModel &ticket : page->items) {
            const qsizetype at = indexOfId(fresh, ticket.id);
            if (at >= 0)
                fresh[at] = ticket;
            else
                fresh.append(ticket);
        }
        m_tickets.setItems(fresh);
        m_offset = 0;
    } else {
        mergeTickets(page->items);
    }
    // The offset grows by every item received, repeats included, not by the number of rows.
    m_offset += page->items.size();
    // Only a full page of 50 leaves paging open; 49 items or an empty page end it.
    m_isMoreTickets = page->items.size() == kTicketPageLimit;
    co_return true;
}

// Listed tickets are updated in their own rows; new ones are collected first, with repeats inside
// the page merged, and appended in a single call.
void TicketsService::mergeTickets(const QList<TicketModel> &page) {
    QList<TicketModel> added;
    for (const TicketModel &ticket : page) {
        const qsizetype row = m_tickets.indexWhere([id = ticket.id](const TicketModel &t) { return t.id == id; });
        if (row >= 0) {
            m_tickets.replace(row, ticket);
        } else if (const qsizetype at = indexOfId(added, ticket.id); at >= 0) {
            added[at] = ticket;
        } else {
            added.append(ticket);
        }
    }
    m_tickets.append(added);
}

QCoro::Task<QList<MessageModel>> TicketsService::messagesByTicketId(qint64 ticketId, qint64 offset) {
    QPointer<TicketsService> self(this);
    const quint64 session = m_session;
    auto handling = NetworkRequestHandler::handle([useCase = m_useCases->fetchTicketMessagesUseCase.get(), ticketId,
                                                   offset] { return useCase->execute(ticketId, offset); },
                                                  {}, false);
    // A failed request gives an empty page, which also skips the read marking below.
    QList<MessageModel> page = (co_await std::move(handling)).value_or(QList<MessageModel>{});
    // The session check needs a live service; a destroyed one still hands back the page.
    if (self && !isSession(session)) co_return QList<MessageModel>{};
    if (offset == 0 && self) {
        qint64 lastId = 0;
        // Ids 3, 8, 5 mark up to 8; an empty page, or one whose ids are not above 0, leaves lastId
        // at 0 and marks nothing.
        for (const MessageModel &message : page) lastId = std::max(lastId, message.id);
        if (lastId > 0) {
            auto marking = markMessagesViewed(ticketId, lastId);
            // Awaited, so the caller gets the page only after the marking has succeeded or failed.
            co_await std::move(marking);
        }
    }
    co_return page;
}

QCoro::Task<bool> TicketsService::markMessagesViewed(qint64 ticketId, qint64 lastMessageId) {
    QPointer<TicketsService> self(this);
    const quint64 session = m_session;
    auto handling =
        NetworkRequestHandler::handle([useCase = m_useCases->markTicketMessagesViewedUseCase.get(), ticketId,
                                       lastMessageId] { return useCase->execute(ticketId, lastMessageId); },
                                      {}, false);
    const bool viewed = (co_await std::move(handling)).value_or(false);
    // When the marking failed or the answer is stale, the result is returned as is and the list is
    // left alone.
    if (!viewed || !self || !isSession(session)) co_return viewed;
    const qsizetype row = m_tickets.indexWhere([ticketId](const TicketModel &t) { return t.id == ticketId; });
    if (row >= 0) {
        const TicketModel &ticket = m_tickets.items()[row];
        // Only a waiting ticket turns open; every other state is kept, and the unread flag drops.
        m_tickets.replace(
            row, ticket.copyWith({.state = ticket.state == TicketState::waiting ? TicketState::open : ticket.state,
                                  .hasNewMessages = false}));
    }
    co_return true;
}

QCoro::Task<bool> TicketsService::createTicket(CreateTicketModel ticket) {
    QPointer<TicketsService> self(this);
    const quint64 session = m_session;
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->createTicketUseCase.get(), ticket] { return useCase->execute(ticket); });
    const std::optional<TicketModel> created = co_await std::move(handling);
    if (!created) co_return false;
    // The ticket exists once the request succeeds, so success is reported even when the list is no
    // longer this account's.
    if (!self || !isSession(session)) co_return true;
    const PropertyUpdateGroup together;
    const auto sameId = [id = created->id](const TicketModel &t) { return t.id == id; };
    // Every row with the new id is removed, in case a page already brought it, before the ticket
    // goes to row 0, so the id appears once.
    for (qsizetype row = m_tickets.indexWhere(sameId); row >= 0; row = m_tickets.indexWhere(sameId))
        m_tickets.removeAt(row);
    m_tickets.insert(0, *created);
    co_return true;
}

// No self or session checks are needed: the answer changes nothing in this service.
QCoro::Task<bool> TicketsService::createTicketMessage(qint64 ticketId, QString text) {
    const CreateTicketMessageModel message{.text = std::move(text)};
    auto handling = NetworkRequestHandler::handle([useCase = m_useCases->createTicketMessageUseCase.get(), ticketId,
                                                   message] { return useCase->execute(ticketId, message); });
    co_return (co_await std::move(handling)).value_or(false);
}

void TicketsService::clearData() {
    // Bumped first, so every coroutine that captured the old value sees on resuming that it is
    // stale and leaves the list and flags alone.
    ++m_session;
    const PropertyUpdateGroup together;
    m_tickets.clear();
    m_offset = 0;
    // The guard is freed here rather than by the running fetch, so the next account can page at
    // once; that fetch then leaves the guard untouched.
    m_isFetching = false;
    m_isMoreTickets = true;
    m_isInitTickets = false;
}
