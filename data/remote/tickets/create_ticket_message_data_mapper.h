/*
 * Copies a reply's text from its domain model into the body posted to a ticket.
 */
#pragma once

#include "data/remote/tickets/create_ticket_message_data.h"
#include "domain/entities/create_ticket_message_model.h"

class CreateTicketMessageDataMapper {
public:
    static CreateTicketMessageData toData(const CreateTicketMessageModel &model) {
        return CreateTicketMessageData{.text = model.text};
    }
};
