#pragma once

#include "data/remote/tickets/tickets_data_source.h"

// Answers like the remote ticket source from constant sample tickets and
// threads, without any network traffic and without state: creating a ticket
// or a message changes nothing. The registration builds it beside the remote
// source, which serves every call.
//
// A query's "limit" and "offset" must be non-negative integers; anything else
// throws JsonTypeError (the operation fails, not its result).
class TicketsMockDataSource : public TicketsDataSource {
public:
    // All three sample tickets whatever the query, with maxResults the
    // query's "limit" (3 without one), page its "offset" (0) and total 3.
    QCoro::Task<Result<TicketListModel>> fetchTickets(QueryMap query) override;
    // The ticket's sample thread (empty for any other id) from "offset" on, at
    // most "limit" messages; an offset past the end gives an empty list.
    QCoro::Task<Result<QList<MessageModel>>> fetchTicketMessages(qint64 ticketId, QueryMap query) override;
    // An open ticket with id 0, the request's title as its name, no dates.
    QCoro::Task<Result<TicketModel>> createTicket(CreateTicketData ticket) override;
    QCoro::Task<Result<bool>> createTicketMessage(qint64 ticketId, CreateTicketMessageData message) override;
    QCoro::Task<Result<bool>> markTicketMessagesViewed(qint64 ticketId, qint64 lastSeenMessageId) override;
};
