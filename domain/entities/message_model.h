#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "domain/entities/message_manager_model.h"
#include "shared/record.h"

// One message of a ticket's thread; `manager` is absent for the user's own messages.
struct MessageModel {
    qint64 id = 0;
    QString text{};
    QString created{};
    std::optional<MessageManagerModel> manager{};
    bool viewed = false;

    TAVRINOR_RECORD(MessageModel, id, text, created, manager, viewed)
};
