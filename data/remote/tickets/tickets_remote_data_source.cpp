/*
 * Fetches tickets and messages through TicketsApiService and maps them to domain models inside
 * resultOf, which turns the awaited body or any exception into a Result. The posting calls ignore
 * the response body and yield true.
 */
#include "data/remote/tickets/tickets_remote_data_source.h"

#include "data/network/mappers/json_readers.h"
#include "data/network/mappers/pagination_page.h"
#include "data/network/result_of.h"
#include "data/remote/tickets/message_data_mapper.h"
#include "data/remote/tickets/ticket_data_mapper.h"

QCoro::Task<Result<TicketListModel>> TicketsRemoteDataSource::fetchTickets(QueryMap query) {
    // Kept for the page numbers; a "limit" or "offset" that is not an integer
    // throws inside the map, where resultOf reports it like any failure.
    QueryMap paging = query;
    // The copy is needed because the query itself is moved into the request.
    return resultOf(m_service->fetchTickets(std::move(query)), [paging = std::move(paging)](QList<TicketData> tickets) {
        const auto count = static_cast<qint64>(tickets.size());
        const auto *offset = JsonReaders::member(paging, "offset");
        // Example: limit 20, offset 40 and 15 tickets back gives maxResults 20, page 40, total 15.
        // With no limit and no offset, 15 back gives 15, 0, 15. The total is the count received,
        // not a server-wide count.
        return TicketDataMapper::toListModel(tickets, pageLimit(paging, count),
                                             offset ? JsonReaders::requireInteger(*offset, "\"offset\"") : 0, count);
    });
}

QCoro::Task<Result<QList<MessageModel>>> TicketsRemoteDataSource::fetchTicketMessages(qint64 ticketId, QueryMap query) {
    return resultOf(m_service->fetchTicketMessages(ticketId, std::move(query)), [](QList<MessageData> messages) {
        QList<MessageModel> models;
        models.reserve(messages.size());
        // Messages keep the order they came in.
        for (const MessageData &message : messages) models.append(MessageDataMapper::toModel(message));
        return models;
    });
}

QCoro::Task<Result<TicketModel>> TicketsRemoteDataSource::createTicket(CreateTicketData ticket) {
    return resultOf(m_service->createTicket(std::move(ticket)),
                    [](TicketData created) { return TicketDataMapper::toModel(created); });
}

QCoro::Task<Result<bool>> TicketsRemoteDataSource::createTicketMessage(qint64 ticketId,
                                                                       CreateTicketMessageData message) {
    // Success means only that the request did not fail; the body is never read.
    return resultOf(m_service->createTicketMessage(ticketId, std::move(message)),
                    [](const nlohmann::ordered_json &) { return true; });
}

QCoro::Task<Result<bool>> TicketsRemoteDataSource::markTicketMessagesViewed(qint64 ticketId, qint64 lastSeenMessageId) {
    return resultOf(m_service->markTicketMessagesViewed(ticketId, lastSeenMessageId),
                    [](const nlohmann::ordered_json &) { return true; });
}
