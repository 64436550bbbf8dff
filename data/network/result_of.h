#pragma once

#include <QCoroTask>
#include <concepts>
#include <exception>
#include <type_traits>
#include <utility>

#include "shared/remote_exception.h"
#include "shared/result.h"

// What a data source keeps of a failure that is not a RemoteException.
enum class RootCause {
    dropped,  // the shared RemoteExceptions::unknown() constant (the rule)
    kept,     // a new RemoteException of kind unknown with what was caught as its root cause
};

namespace ResultOfDetail {
// A RemoteException thrown by the REST client (RemoteFailure) unchanged;
// anything else as kind unknown, with or without its root cause.
RemoteExceptionPtr failureOf(std::exception_ptr caught, RootCause rootCause);

template <typename T, typename Map>
struct Mapped {
    using type = std::decay_t<std::invoke_result_t<Map, T &&>>;
};
template <typename Map>
struct Mapped<void, Map> {
    using type = std::decay_t<std::invoke_result_t<Map>>;
};

// Map turns the value of a QCoro::Task<T> (nothing for T = void) into another.
template <typename Map, typename T>
concept MapsValue = (std::is_void_v<T> && std::invocable<Map>) || (!std::is_void_v<T> && std::invocable<Map, T &&>);
}  // namespace ResultOfDetail

// The one way from a throwing call to a Result: every data source wraps its
// work in it, so no data source writes its own catch ladder.
//
//   return resultOf(m_service->requestFetchOrders(query));
//   return resultOf(m_service->requestFetchOrders(query), [](const QList<OrderData> &orders) { ... });
//
// The second form also maps the value; whatever the map throws is a failure
// like any other. A RemoteException from the REST client comes back
// unchanged (shared constants stay identity-equal), anything else as kind
// unknown (see RootCause).
template <typename T>
QCoro::Task<Result<T>> resultOf(QCoro::Task<T> task, RootCause rootCause = RootCause::dropped) {
    try {
        // Awaited on its own line: see the note on RestApiClient::request.
        T value = co_await std::move(task);
        co_return Result<T>::success(std::move(value));
    } catch (...) {
        co_return Result<T>::failure(ResultOfDetail::failureOf(std::current_exception(), rootCause));
    }
}

template <typename T, ResultOfDetail::MapsValue<T> Map>
QCoro::Task<Result<typename ResultOfDetail::Mapped<T, Map>::type>> resultOf(QCoro::Task<T> task, Map map,
                                                                            RootCause rootCause = RootCause::dropped) {
    using U = typename ResultOfDetail::Mapped<T, Map>::type;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            co_return Result<U>::success(map());
        } else {
            T value = co_await std::move(task);
            co_return Result<U>::success(map(std::move(value)));
        }
    } catch (...) {
        co_return Result<U>::failure(ResultOfDetail::failureOf(std::current_exception(), rootCause));
    }
}
