#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

#include "data/remote/settings/tags_data.h"
#include "domain/entities/tags_model.h"
#include "shared/enums/tags_color.h"

// A colour text that names no TagsColor. It fails the whole operation that
// maps the record (a tag list, a proxy list carrying such a tag).
class NoElementError : public std::logic_error {
public:
    NoElementError() : std::logic_error("No element") {}
};

class TagsDataMapper {
public:
    // id or 0, value or "", the colour its text names exactly. Nothing, a
    // record without a colour or an unknown colour text throws NoElementError.
    static TagsModel toModel(const std::optional<TagsData> &data);
    // Each record in order; one that toModel refuses fails the whole list.
    static QList<TagsModel> toModels(const QList<TagsData> &data);

private:
    static TagsColor _parseColor(const QString &color);
};
