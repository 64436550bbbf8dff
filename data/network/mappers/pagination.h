#pragma once

#include <QList>
#include <QtGlobal>
#include <utility>

#include "domain/entities/pagination_response_model.h"
#include "shared/request_maps.h"

// Pages of the backend's lists: the page is full, and another may follow,
// exactly when it holds as many entries as were asked for.
namespace Pagination {

// "limit" of the query when present and not null (it must be an integer:
// JsonTypeError otherwise), else the endpoint's default.
qint64 limitOf(const QueryMap &query, qint64 defaultLimit);

template <typename T>
PaginationResponseModel<T> pageOf(QList<T> items, const QueryMap &query, qint64 defaultLimit) {
    const qint64 limit = limitOf(query, defaultLimit);
    const bool isNext = items.size() == limit;
    return PaginationResponseModel<T>{.items = std::move(items), .isNext = isNext};
}

// Every element through `map`, in order.
template <typename T, typename Map>
auto mapAll(const QList<T> &items, Map map) {
    QList<std::decay_t<decltype(map(items.first()))>> mapped;
    mapped.reserve(items.size());
    for (const T &item : items) mapped.append(map(item));
    return mapped;
}

}  // namespace Pagination
