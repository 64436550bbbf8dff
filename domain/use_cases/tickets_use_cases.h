#pragma once

#include <QCoroTask>
#include <memory>

#include "domain/repositories/tickets_repository.h"
#include "domain/forwarding_use_case.h"

TAVRINOR_FORWARDING_USE_CASE(FetchTicketsUseCase, &TicketsRepository::fetchTickets)
TAVRINOR_FORWARDING_USE_CASE(CreateTicketUseCase, &TicketsRepository::createTicket)
TAVRINOR_FORWARDING_USE_CASE(CreateTicketMessageUseCase, &TicketsRepository::createTicketMessage)
TAVRINOR_FORWARDING_USE_CASE(MarkTicketMessagesViewedUseCase, &TicketsRepository::markTicketMessagesViewed)

// A page of a ticket's messages; always asks for pageSize of them, so a page
// of exactly pageSize means more may exist.
class FetchTicketMessagesUseCase {
public:
    static constexpr qint64 pageSize = 100;

    explicit FetchTicketMessagesUseCase(std::shared_ptr<TicketsRepository> repository)
        : m_repository(std::move(repository)) {}

    QCoro::Task<Result<QList<MessageModel>>> execute(qint64 ticketId, qint64 offset) const {
        return UseCaseSupport::forward<&TicketsRepository::fetchTicketMessages>(m_repository, ticketId, pageSize,
                                                                                offset);
    }

private:
    std::shared_ptr<TicketsRepository> m_repository;
};
