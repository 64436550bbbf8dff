#pragma once

#include <memory>

#include "data/remote/tickets/tickets_api_service.h"
#include "data/remote/tickets/tickets_data_source.h"

// The backend's tickets; every failure comes back as the failure side.
class TicketsRemoteDataSource : public TicketsDataSource {
public:
    explicit TicketsRemoteDataSource(std::shared_ptr<TicketsApiService> service) : m_service(std::move(service)) {}

    // maxResults = the query's "limit" (the number received without one), page
    // = its "offset" (0 without one); a "limit" or "offset" that is not a whole
    // number fails with kind unknown.
    QCoro::Task<Result<TicketListModel>> fetchTickets(QueryMap query) override;
    QCoro::Task<Result<QList<MessageModel>>> fetchTicketMessages(qint64 ticketId, QueryMap query) override;
    QCoro::Task<Result<TicketModel>> createTicket(CreateTicketData ticket) override;
    // True whatever the body holds.
    QCoro::Task<Result<bool>> createTicketMessage(qint64 ticketId, CreateTicketMessageData message) override;
    QCoro::Task<Result<bool>> markTicketMessagesViewed(qint64 ticketId, qint64 lastSeenMessageId) override;

private:
    std::shared_ptr<TicketsApiService> m_service;
};
