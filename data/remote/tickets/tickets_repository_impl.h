#pragma once

#include <memory>

#include "data/remote/tickets/tickets_data_source.h"
#include "domain/repositories/tickets_repository.h"

// Support tickets from the backend. It is built with the mock source too, but
// every operation goes to the remote one.
class TicketsRepositoryImpl : public TicketsRepository {
public:
    TicketsRepositoryImpl(std::shared_ptr<TicketsDataSource> remote, std::shared_ptr<TicketsDataSource> mock)
        : m_remote(std::move(remote)), m_mock(std::move(mock)) {}

    QCoro::Task<Result<TicketListModel>> fetchTickets(QueryMap query) override;
    QCoro::Task<Result<QList<MessageModel>>> fetchTicketMessages(qint64 ticketId, qint64 pageSize,
                                                                 qint64 offset) override;
    QCoro::Task<Result<TicketModel>> createTicket(CreateTicketModel ticket) override;
    QCoro::Task<Result<bool>> createTicketMessage(qint64 ticketId, CreateTicketMessageModel message) override;
    QCoro::Task<Result<bool>> markTicketMessagesViewed(qint64 ticketId, qint64 lastSeenMessageId) override;

private:
    std::shared_ptr<TicketsDataSource> m_remote;
    std::shared_ptr<TicketsDataSource> m_mock;
};
