/*
 * Declares the support-ticket repository: listing tickets, paging one ticket's messages, opening a
 * ticket, posting a message into an existing ticket and marking a ticket's messages seen up to a
 * message id, each answered as a Result.
 */
#pragma once

#include <QCoroTask>
#include <QList>

#include "domain/entities/create_ticket_message_model.h"
#include "domain/entities/create_ticket_model.h"
#include "domain/entities/message_model.h"
#include "domain/entities/ticket_list_model.h"
#include "domain/entities/ticket_model.h"
#include "shared/request_maps.h"
#include "shared/result.h"

// Support tickets.
class TicketsRepository {
public:
    virtual ~TicketsRepository() = default;

    // The ticket list passes "limit" and "offset".
    virtual QCoro::Task<Result<TicketListModel>> fetchTickets(QueryMap query) = 0;
    // Returns at most pageSize messages of ticketId, skipping offset of them;
    // FetchTicketMessagesUseCase always passes 100 as pageSize.
    virtual QCoro::Task<Result<QList<MessageModel>>> fetchTicketMessages(qint64 ticketId, qint64 pageSize,
                                                                         qint64 offset) = 0;
    virtual QCoro::Task<Result<TicketModel>> createTicket(CreateTicketModel ticket) = 0;
    virtual QCoro::Task<Result<bool>> createTicketMessage(qint64 ticketId, CreateTicketMessageModel message) = 0;
    virtual QCoro::Task<Result<bool>> markTicketMessagesViewed(qint64 ticketId, qint64 lastSeenMessageId) = 0;
};
