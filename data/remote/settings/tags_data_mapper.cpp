#include "data/remote/settings/tags_data_mapper.h"

TagsModel TagsDataMapper::toModel(const std::optional<TagsData> &data) {
    return TagsModel{
        .id = data ? data->id.value_or(0) : 0,
        .value = data ? data->value.value_or(QString()) : QString(),
        .color = _parseColor(data ? data->color.value_or(QString()) : QString()),
    };
}

QList<TagsModel> TagsDataMapper::toModels(const QList<TagsData> &data) {
    QList<TagsModel> models;
    models.reserve(data.size());
    for (const TagsData &tag : data) models.append(toModel(tag));
    return models;
}

// Green, blue, red, orange: the first whose wire text is exactly `color`
// ("Blue" is not blue).
TagsColor TagsDataMapper::_parseColor(const QString &color) {
    if (const auto parsed = tagsColorFromColor(color)) return *parsed;
    throw NoElementError();
}
