/*
 * Interface shared by the ticket sources. Each call returns a QCoro task of a Result, so callers
 * await it and read success or failure from the value.
 */
#pragma once

#include <QCoroTask>
#include <QList>

#include "data/remote/tickets/create_ticket_data.h"
#include "data/remote/tickets/create_ticket_message_data.h"
#include "domain/entities/message_model.h"
#include "domain/entities/ticket_list_model.h"
#include "domain/entities/ticket_model.h"
#include "shared/request_maps.h"
#include "shared/result.h"

// Where tickets come from: the backend ("remote") or fixed sample data ("mock").
class TicketsDataSource {
public:
    // Virtual so that a source deleted through this interface runs its own destructor.
    virtual ~TicketsDataSource() = default;

    virtual QCoro::Task<Result<TicketListModel>> fetchTickets(QueryMap query) = 0;
    virtual QCoro::Task<Result<QList<MessageModel>>> fetchTicketMessages(qint64 ticketId, QueryMap query) = 0;
    virtual QCoro::Task<Result<TicketModel>> createTicket(CreateTicketData ticket) = 0;
    // The body is the already-mapped wire record, not the domain model.
    virtual QCoro::Task<Result<bool>> createTicketMessage(qint64 ticketId, CreateTicketMessageData message) = 0;
    virtual QCoro::Task<Result<bool>> markTicketMessagesViewed(qint64 ticketId, qint64 lastSeenMessageId) = 0;
};
