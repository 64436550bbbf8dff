#pragma once

#include <QList>
#include <QtGlobal>

#include "domain/entities/ticket_model.h"
#include "shared/record.h"

// One page of tickets.
struct TicketListModel {
    QList<TicketModel> items{};
    qint64 maxResults = 0;  // the page size asked for (the item count when none was)
    qint64 page = 0;        // the offset asked for (0 when none was)
    qint64 total = 0;       // the number of tickets in this page

    TAVRINOR_RECORD(TicketListModel, items, maxResults, page, total)
};
