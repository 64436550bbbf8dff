#pragma once

#include <QString>
#include <QtGlobal>

#include "shared/enums/tags_color.h"
#include "shared/record.h"

// One of the user's tags, attached to proxies. A tag always has one of the
// four colours.
struct TagsModel {
    qint64 id = 0;
    QString value{};
    TagsColor color = TagsColor::green;

    TAVRINOR_RECORD(TagsModel, id, value, color)
};
