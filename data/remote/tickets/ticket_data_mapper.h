#pragma once

#include <QList>
#include <optional>

#include "data/remote/tickets/ticket_data.h"
#include "domain/entities/ticket_list_model.h"
#include "domain/entities/ticket_model.h"

class TicketDataMapper {
public:
    // Nothing at all gives the empty ticket. The first message is not carried.
    static TicketModel toModel(const std::optional<TicketData> &data);
    static TicketListModel toListModel(const QList<TicketData> &data, qint64 maxResults, qint64 page, qint64 total);
};
