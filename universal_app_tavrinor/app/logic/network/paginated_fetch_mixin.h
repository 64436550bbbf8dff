#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "domain/entities/pagination_response_model.h"
#include "shared/request_maps.h"
#include "shared/result.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

// One page of a paged list, as the pager hands it back.
template <typename T>
struct PageResult {
    QList<T> data;
    bool isNext = false;
};

// Pages through a backend list for the services that hold one (they keep an
// instance): "limit" 100 and "offset" (the number already loaded), then an
// optional "query", through the request handler. Without pagination only the
// query is sent (a search).
class PaginatedFetchMixin {
public:
    static constexpr int kPageLimit = 100;

    template <typename T>
    using Fetch = std::function<QCoro::Task<Result<PaginationResponseModel<T>>>(QueryMap)>;

    // The parameters of one page request, keys in this order.
    static QueryMap pageParams(qint64 offset, const QString &query, bool withPagination) {
        QueryMap params = QueryMap::object();
        if (withPagination) {
            params["limit"] = kPageLimit;
            params["offset"] = offset;
        }
        if (!query.isEmpty()) params["query"] = query.toStdString();
        return params;
    }

    // A failure yields an empty page without a next one; its snack bar shows
    // only when asked for.
    template <typename T>
    QCoro::Task<PageResult<T>> fetchPage(qint64 offset, QString query, Fetch<T> fetch, bool showSnackBarError = false,
                                         bool withPagination = true) const {
        auto handling = NetworkRequestHandler::handle(
            [&fetch, params = pageParams(offset, query, withPagination)] { return fetch(params); }, {},
            showSnackBarError);
        std::optional<PaginationResponseModel<T>> page = co_await std::move(handling);
        if (!page) co_return PageResult<T>{};
        co_return PageResult<T>{std::move(page->items), page->isNext};
    }
};
