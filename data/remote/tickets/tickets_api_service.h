#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>

#include "data/network/clients/settings_app_server_api_client.h"
#include "data/remote/tickets/create_ticket_data.h"
#include "data/remote/tickets/create_ticket_message_data.h"
#include "data/remote/tickets/message_data.h"
#include "data/remote/tickets/ticket_data.h"
#include "shared/request_maps.h"

// The ticket endpoints. A RemoteException thrown by the client passes through.
class TicketsApiService {
public:
    explicit TicketsApiService(std::shared_ptr<SettingsAppServerApiClient> client) : m_client(std::move(client)) {}

    // GET "/tickets" with the query unchanged → a JSON array of TicketData.
    QCoro::Task<QList<TicketData>> fetchTickets(QueryMap query) {
        return m_client->request<QList<TicketData>>(RestMethod::get, QStringLiteral("/tickets"),
                                                    {.queryParameters = std::move(query)});
    }
    // GET "/tickets/<id>/messages" with the query unchanged → a JSON array of MessageData.
    QCoro::Task<QList<MessageData>> fetchTicketMessages(qint64 ticketId, QueryMap query) {
        return m_client->request<QList<MessageData>>(RestMethod::get,
                                                     QStringLiteral("/tickets/%1/messages").arg(ticketId),
                                                     {.queryParameters = std::move(query)});
    }
    // POST "/ticket" → the created ticket (a JSON object).
    QCoro::Task<TicketData> createTicket(CreateTicketData ticket) {
        return m_client->request<TicketData>(RestMethod::post, QStringLiteral("/ticket"), {.body = ticket.toJson()});
    }
    // POST "/tickets/<id>/message" → the body as it came; callers do not read it.
    QCoro::Task<nlohmann::ordered_json> createTicketMessage(qint64 ticketId, CreateTicketMessageData message) {
        return m_client->request<nlohmann::ordered_json>(
            RestMethod::post, QStringLiteral("/tickets/%1/message").arg(ticketId), {.body = message.toJson()});
    }
    // POST "/tickets/<id>/mark-viewed?last_message_id=<id>" without a body → the body as it came (not read).
    QCoro::Task<nlohmann::ordered_json> markTicketMessagesViewed(qint64 ticketId, qint64 lastSeenMessageId) {
        return m_client->request<nlohmann::ordered_json>(RestMethod::post,
                                                         QStringLiteral("/tickets/%1/mark-viewed").arg(ticketId),
                                                         {.queryParameters = {{"last_message_id", lastSeenMessageId}}});
    }

private:
    std::shared_ptr<SettingsAppServerApiClient> m_client;
};
