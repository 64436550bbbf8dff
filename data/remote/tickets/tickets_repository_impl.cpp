/*
 * Converts domain inputs into wire records or query maps and forwards each call to the remote
 * source, returning its task unchanged; the mock source is never called.
 */
#include "data/remote/tickets/tickets_repository_impl.h"

#include "data/remote/tickets/create_ticket_data_mapper.h"
#include "data/remote/tickets/create_ticket_message_data_mapper.h"

QCoro::Task<Result<TicketListModel>> TicketsRepositoryImpl::fetchTickets(QueryMap query) {
    return m_remote->fetchTickets(std::move(query));
}

QCoro::Task<Result<QList<MessageModel>>> TicketsRepositoryImpl::fetchTicketMessages(qint64 ticketId, qint64 pageSize,
                                                                                    qint64 offset) {
    // Builds the paging query itself. For example, pageSize 20 and offset 40 send limit=20 and
    // offset=40.
    return m_remote->fetchTicketMessages(ticketId, QueryMap{{"limit", pageSize}, {"offset", offset}});
}

QCoro::Task<Result<TicketModel>> TicketsRepositoryImpl::createTicket(CreateTicketModel ticket) {
    // The model's name is sent as the ticket's title.
    return m_remote->createTicket(CreateTicketDataMapper::toData(ticket));
}

QCoro::Task<Result<bool>> TicketsRepositoryImpl::createTicketMessage(qint64 ticketId,
                                                                     CreateTicketMessageModel message) {
    return m_remote->createTicketMessage(ticketId, CreateTicketMessageDataMapper::toData(message));
}

QCoro::Task<Result<bool>> TicketsRepositoryImpl::markTicketMessagesViewed(qint64 ticketId, qint64 lastSeenMessageId) {
    return m_remote->markTicketMessagesViewed(ticketId, lastSeenMessageId);
}
