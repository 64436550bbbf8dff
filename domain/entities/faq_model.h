#pragma once

#include <QString>
#include <QtGlobal>

#include "shared/record.h"

// One question and answer of the help list (the answer is HTML).
struct FAQModel {
    qint64 id = 0;
    QString titleQustion{};
    QString titleAnswer{};

    TAVRINOR_RECORD(FAQModel, id, titleQustion, titleAnswer)
};
