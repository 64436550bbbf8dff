#pragma once

#include <QString>
#include <QtGlobal>

#include "shared/record.h"

// The staff member who wrote a message.
struct MessageManagerModel {
    qint64 id = 0;
    QString name{};

    TAVRINOR_RECORD(MessageManagerModel, id, name)
};
