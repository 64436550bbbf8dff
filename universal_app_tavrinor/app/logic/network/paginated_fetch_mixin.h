#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>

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
// instance): "limit" 100 and "offset" (the number already loaded), an
// optional "query", through the request handler.
class PaginatedFetchMixin {
public:
    static constexpr int kPageLimit = 100;

    template <typename T>
    using Fetch = std::function<QCoro::Task<Result<PaginationResponseModel<T>>>(QueryMap)>;

    // A failure yields an empty page without a next one.
    template <typename T>
    QCoro::Task<PageResult<T>> fetchPage(qint64 offset, QString query, Fetch<T> fetch, bool showSnackBarError = false,
                                         bool withPagination = true) const {
        QueryMap params = QueryMap::object();
        if (withPagination) {
            params["limit"] = kPageLimit;
            params["offset"] = offset;
        }
        if (!query.isEmpty()) params["query"] = query.toStdString();
        auto handling =
            NetworkRequestHandler::handle([&fetch, params] { return fetch(params); }, {}, showSnackBarError);
        const auto page = co_await std::move(handling);
        if (!page) co_return PageResult<T>{};
        co_return PageResult<T>{page->items, page->isNext};
    }
};
