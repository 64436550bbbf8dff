/*
 * Maps wire tickets to TicketModel, deriving each ticket's state from two flags, and wraps a
 * mapped list with the paging numbers it is given.
 */
#include "data/remote/tickets/ticket_data_mapper.h"

TicketModel TicketDataMapper::toModel(const std::optional<TicketData> &data) {
    if (!data) return {};
    // Closed outranks new messages. Closed and new_messages both true gives closed; only
    // new_messages gives waiting; neither, or both unset, gives open.
    const bool closed = data->closed.value_or(false);
    const bool newMessages = data->newMessages.value_or(false);
    return TicketModel{
        .id = data->id.value_or(0),
        .created = data->createDate.value_or(QString()),
        .updated = data->updateDate.value_or(QString()),
        .name = data->titleQustion.value_or(QString()),
        .state = closed        ? TicketState::closed
                 : newMessages ? TicketState::waiting
                               : TicketState::open,
        .department = data->department.value_or(0),
        .hasNewMessages = newMessages,
    };
}

TicketListModel TicketDataMapper::toListModel(const QList<TicketData> &data, qint64 maxResults, qint64 page,
                                              qint64 total) {
    // The paging numbers are stored exactly as passed; nothing here checks them against the list's
    // size.
    TicketListModel list{.maxResults = maxResults, .page = page, .total = total};
    list.items.reserve(data.size());
    for (const TicketData &ticket : data) list.items.append(toModel(ticket));
    return list;
}
