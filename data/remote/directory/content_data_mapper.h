#pragma once

#include "data/remote/directory/content_data.h"
#include "domain/entities/content_model.h"

// ContentData → ContentModel, a missing content as "".
class ContentDataMapper {
public:
    static ContentModel toModel(const ContentData &data) { return ContentModel{data.content.value_or(QString())}; }
};
