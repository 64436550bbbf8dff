/*
 * Picks a page size from a query's "limit", falling back to the given default when none is set.
 */
#include "data/network/mappers/pagination.h"

#include "data/network/mappers/json_readers.h"

qint64 Pagination::limitOf(const QueryMap &query, qint64 defaultLimit) {
    if (!query.is_object()) return defaultLimit;
    const auto it = query.find("limit");
    if (it == query.end() || it->is_null()) return defaultLimit;
    return JsonReaders::requireInteger(*it, "\"limit\"");
}
