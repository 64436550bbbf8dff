/*
 * Serves tickets and their message threads from two constant JSON samples, each parsed once.
 * fetchTickets runs every sample through TicketData::fromJson and hands the list to
 * TicketDataMapper::toListModel together with the query's paging values. fetchTicketMessages looks
 * up a thread by the ticket id as a string key and slices that thread itself. Both read "limit"
 * and "offset" through count, which throws on negatives and non-integers.
 */
#include "data/mock/tickets_mock_data_source.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "data/network/mappers/json_readers.h"
#include "data/remote/tickets/ticket_data_mapper.h"

namespace {

using json = nlohmann::ordered_json;

// Three tickets in the backend's shape, newest first.
const json &sampleTickets() {
    static const json tickets = json::parse(R"([
        {"id": 1284, "title": "Не работает прокси в браузере", "department": 1, "closed": false},
        {"id": 1279, "title": "Как сменить страну прокси?", "department": 1, "closed": false},
        {"id": 1268, "title": "Возврат средств за неиспользованный период", "department": 1, "closed": true}
    ])");
    return tickets;
}

// Each sample ticket's thread: "user_id" marks the user's messages,
// "admin_id" the staff's.
const json &sampleThreads() {
    static const json threads = json::parse(R"({
        "1284": [
            {"text": "Здравствуйте! Прокси перестал открывать сайты в браузере.", "created": "12:18", "user_id": 1},
            {"text": "Добрый день! Проверьте, пожалуйста, настройки прокси в браузере.", "created": "12:25", "admin_id": 7},
            {"text": "Спасибо, заработало.", "created": "12:31", "user_id": 1}
        ],
        "1279": [
            {"text": "Можно ли сменить страну у купленного прокси?", "created": "09:02", "user_id": 1},
            {"text": "Страну сменить нельзя, но можно оформить новый заказ.", "created": "09:40", "admin_id": 4}
        ],
        "1268": [
            {"text": "Хочу вернуть деньги за прокси, которым не пользовался.", "created": "15:10", "user_id": 1},
            {"text": "Уточните, пожалуйста, номер заказа.", "created": "15:22", "admin_id": 4},
            {"text": "Заказ 7454372.", "created": "15:24", "user_id": 1},
            {"text": "Спасибо! Передали заявку в бухгалтерию.", "created": "15:40", "admin_id": 4},
            {"text": "Когда ждать возврат?", "created": "16:05", "user_id": 1},
            {"text": "Средства вернутся в течение пяти рабочих дней. Заявку закрываем.", "created": "16:12", "admin_id": 7}
        ]
    })");
    return threads;
}

// The query's "limit" or "offset": none when absent, else a non-negative integer.
std::optional<qint64> count(const QueryMap &query, const char *key) {
    // A null pointer means the key is absent, which gives no value rather than an error.
    const auto *value = JsonReaders::member(query, key);
    if (!value) return std::nullopt;
    const std::string what = std::string("\"") + key + "\"";
    // `what` quotes the key, so a failure message starts with "limit" or "offset" in quotes.
    const qint64 number = JsonReaders::requireInteger(*value, what);
    // For example, offset -2 throws JsonTypeError with the text "\"offset\": expected a
    // non-negative integer, got -2".
    if (number < 0) throw JsonTypeError(what + ": expected a non-negative integer, got " + std::to_string(number));
    return number;
}

MessageModel sampleMessage(const json &message) {
    std::optional<MessageManagerModel> manager;
    // Only "admin_id" produces a manager; a message marked "user_id" gets none, and the user id
    // itself is never read.
    if (const auto admin = JsonReaders::readInt(message, "admin_id")) manager = MessageManagerModel{.id = *admin};
    // The id falls back to 0 when readInt finds none, and the sample messages carry no "id". Every
    // message comes back as not viewed.
    return MessageModel{.id = JsonReaders::readInt(message, "id").value_or(0),
                        .text = JsonReaders::readText(message, "text").value_or(QString()),
                        .created = JsonReaders::readText(message, "created").value_or(QString()),
                        .manager = std::move(manager),
                        .viewed = false};
}

}  // namespace

QCoro::Task<Result<TicketListModel>> TicketsMockDataSource::fetchTickets(QueryMap query) {
    const qint64 total = static_cast<qint64>(sampleTickets().size());
    // Without a limit, the limit is the total, which is 3.
    const qint64 limit = count(query, "limit").value_or(total);
    const qint64 offset = count(query, "offset").value_or(0);
    QList<TicketData> tickets;
    for (const json &ticket : sampleTickets()) tickets.append(TicketData::fromJson(ticket));
    // All three records go to the mapper along with limit, offset and total; the list itself is
    // not cut here.
    co_return TicketDataMapper::toListModel(tickets, limit, offset, total);
}

QCoro::Task<Result<QList<MessageModel>>> TicketsMockDataSource::fetchTicketMessages(qint64 ticketId, QueryMap query) {
    const std::optional<qint64> limit = count(query, "limit");
    const qint64 offset = count(query, "offset").value_or(0);
    QList<MessageModel> messages;
    // The thread keys are decimal strings, so an unknown id such as 5 finds nothing and returns an
    // empty list.
    const auto thread = sampleThreads().find(std::to_string(ticketId));
    if (thread != sampleThreads().end()) {
        const qint64 size = static_cast<qint64>(thread->size());
        // Compared as a distance, so no limit, however large, overflows.
        const qint64 end = limit && *limit < size - offset ? offset + *limit : size;
        for (qint64 i = offset; i < end; ++i) messages.append(sampleMessage((*thread)[static_cast<std::size_t>(i)]));
    }
    co_return messages;
}

QCoro::Task<Result<TicketModel>> TicketsMockDataSource::createTicket(CreateTicketData ticket) {
    // The title goes into titleQustion and the text into titleAnswer. Nothing is stored, so a
    // later fetchTickets still returns three tickets.
    co_return TicketDataMapper::toModel(
        TicketData{.titleQustion = ticket.title, .titleAnswer = ticket.text, .department = ticket.department});
}

QCoro::Task<Result<bool>> TicketsMockDataSource::createTicketMessage(qint64, CreateTicketMessageData) {
    // The ticket id and the message are ignored.
    co_return true;
}

QCoro::Task<Result<bool>> TicketsMockDataSource::markTicketMessagesViewed(qint64, qint64) { co_return true; }
