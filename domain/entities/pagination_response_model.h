#pragma once

#include <QList>

// One page of a paged list. isNext: the page came back full (as many items as
// the query's "limit", or the list's default limit), so another may follow.
template <typename T>
struct PaginationResponseModel {
    QList<T> items{};
    bool isNext = false;
};
