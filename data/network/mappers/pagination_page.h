#pragma once

#include <QList>
#include <functional>
#include <type_traits>

#include "data/network/mappers/json_readers.h"
#include "domain/entities/pagination_response_model.h"
#include "shared/request_maps.h"

// One page of a paged list: every record mapped in order, and isNext when the
// page came back full — as many records as the query's "limit", or as the
// endpoint's default limit when the query has none (or null). A "limit" that
// is not an integer throws JsonTypeError (the operation fails like a
// malformed answer).
inline qint64 pageLimit(const QueryMap &query, qint64 defaultLimit) {
    const auto *limit = JsonReaders::member(query, "limit");
    return limit ? JsonReaders::requireInteger(*limit, "\"limit\"") : defaultLimit;
}

template <typename Data, typename Map>
auto paginationPage(const QList<Data> &records, Map map, const QueryMap &query, qint64 defaultLimit)
    -> PaginationResponseModel<std::decay_t<std::invoke_result_t<Map, const Data &>>> {
    PaginationResponseModel<std::decay_t<std::invoke_result_t<Map, const Data &>>> page;
    page.items.reserve(records.size());
    for (const Data &record : records) page.items.append(std::invoke(map, record));
    page.isNext = page.items.size() == pageLimit(query, defaultLimit);
    return page;
}
