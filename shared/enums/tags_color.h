#pragma once

#include <QString>
#include <optional>

#include "shared/enum_traits.h"

// Colour of a user tag.
TAVRINOR_ENUM(TagsColor, green, blue, red, orange)

struct TagsColorPayload {
    QString color;  // the backend's colour text
};

const TagsColorPayload &payload(TagsColor value);
std::optional<TagsColor> tagsColorFromColor(const QString &color);
