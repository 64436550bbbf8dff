#pragma once

#include "data/remote/tickets/create_ticket_data.h"
#include "domain/entities/create_ticket_model.h"

class CreateTicketDataMapper {
public:
    // The department goes out as its wire id.
    static CreateTicketData toData(const CreateTicketModel &model) {
        return CreateTicketData{.title = model.name, .text = model.text, .department = payload(model.department).id};
    }
};
