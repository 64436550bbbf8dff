/*
 * Static conversion of one ticket message record; nothing at all gives the default message.
 */
#pragma once

#include <optional>

#include "data/remote/tickets/message_data.h"
#include "domain/entities/message_model.h"

class MessageDataMapper {
public:
    static MessageModel toModel(const std::optional<MessageData> &data);
};
