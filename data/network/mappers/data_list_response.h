#pragma once

#include <QList>
#include <optional>

#include "data/network/mappers/meta.h"

// {"data": [items], "meta": {"pagy_info": {"next": n}}}
template <typename T>
struct DataListResponse {
    std::optional<QList<T>> data;
    std::optional<Meta> meta;
};
