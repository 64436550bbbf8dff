#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>
#include <memory>

#include "domain/entities/create_ticket_model.h"
#include "domain/entities/message_model.h"
#include "domain/entities/ticket_model.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class AppUseCases;

// The user's support tickets for the whole run, and every ticket operation:
// the paged list, the pages of one ticket's messages (the first one also
// marks the ticket read), a new ticket and a reply. One for the whole run;
// the tickets store mirrors its list and flags. The sign-out clears it: an
// answer that set out before the clearing is an answer for the account that
// left, and is dropped.
//
// The list holds each ticket once, in the order of first arrival, except that
// a new ticket stands first: a page that repeats a listed ticket replaces it
// in its row. Only the page requests are guarded: while one runs, another is
// refused, so pages never overlap and the offset stays consistent.
class TicketsService : public QObject {
    Q_OBJECT
    Q_PROPERTY(ListModelBase *tickets READ ticketsModel CONSTANT)
    Q_PROPERTY(bool isMoreTickets READ isMoreTickets NOTIFY isMoreTicketsChanged BINDABLE bindableIsMoreTickets)
    Q_PROPERTY(bool isInitTickets READ isInitTickets NOTIFY isInitTicketsChanged BINDABLE bindableIsInitTickets)
public:
    static constexpr int kTicketPageLimit = 50;

    explicit TicketsService(std::shared_ptr<AppUseCases> useCases, QObject *parent = nullptr);
    ~TicketsService() override;

    // Roles: ticketId, name, created, updated, state (TicketState's index),
    // department (its number), hasNewMessages.
    ListModel<TicketModel> &tickets() { return m_tickets; }
    ListModelBase *ticketsModel() { return &m_tickets; }
    bool isMoreTickets() const { return m_isMoreTickets.value(); }
    QBindable<bool> bindableIsMoreTickets() const { return &m_isMoreTickets; }
    bool isInitTickets() const { return m_isInitTickets.value(); }
    QBindable<bool> bindableIsInitTickets() const { return &m_isInitTickets; }
    // The offset of the next page: tickets received since the last clearing.
    qint64 offset() const { return m_offset; }

    // Reloads the list from its first page; isInitTickets while it runs.
    QCoro::Task<void> init();
    // One page of 50 (from the start when isClear); true when a page came.
    // False at once, with no request, while another page request runs. A
    // failure (no message) changes nothing; a clearing page replaces the
    // list only when it has arrived.
    QCoro::Task<bool> fetchTickets(bool isClear = false);
    // One page of the ticket's messages in the backend's order, empty after a
    // failure (no message). The first page (offset 0) marks the ticket read
    // up to its highest message id, when that is above 0.
    QCoro::Task<QList<MessageModel>> messagesByTicketId(qint64 ticketId, qint64 offset = 0);
    // On success the listed ticket loses its unread flag and a waiting ticket
    // becomes open. A failure (no message) yields false.
    QCoro::Task<bool> markMessagesViewed(qint64 ticketId, qint64 lastMessageId);
    // A failure shows the error message and yields false; the new ticket
    // stands first in the list, once.
    QCoro::Task<bool> createTicket(CreateTicketModel ticket);
    // A failure shows the error message and yields false.
    QCoro::Task<bool> createTicketMessage(qint64 ticketId, QString text);
    // The sign-out: the list emptied and its paging back at the start; what
    // is still on its way lands nowhere (a page is dropped, messages come
    // back empty, a new ticket is not listed).
    void clearData();

signals:
    void isMoreTicketsChanged();
    void isInitTicketsChanged();

private:
    // Each ticket of the page replaces the listed one with its id in its row,
    // or is appended.
    void mergeTickets(const QList<TicketModel> &page);

    // Whether the clearing `session` counted from is still the latest.
    bool isSession(quint64 session) const { return m_session == session; }

    std::shared_ptr<AppUseCases> m_useCases;
    ListModel<TicketModel> m_tickets;
    bool m_isFetching = false;
    qint64 m_offset = 0;
    quint64 m_session = 0;  // bumped by every clearing
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsService, bool, m_isMoreTickets, true,
                                         &TicketsService::isMoreTicketsChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isMoreTickets);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(TicketsService, bool, m_isInitTickets, false,
                                         &TicketsService::isInitTicketsChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isInitTickets);
};
