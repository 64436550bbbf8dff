#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

#include "shared/remote_exception.h"

// Outcome of every backend operation: the success value or a RemoteException.
// Failures are values, never thrown past a data source.
template <typename T>
class Result {
public:
    using ValueType = T;

    static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result failure(RemoteExceptionPtr error) { return Result(std::in_place_index<1>, std::move(error)); }

    // Implicit construction keeps `co_return value;` / `co_return error;` short.
    Result(T value) : m_data(std::in_place_index<0>, std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Result(RemoteExceptionPtr error) : m_data(std::in_place_index<1>, std::move(error)) {}  // NOLINT

    bool isSuccess() const { return m_data.index() == 0; }
    bool isFailure() const { return m_data.index() == 1; }

    const T &value() const & { return std::get<0>(m_data); }
    T &&value() && { return std::get<0>(std::move(m_data)); }
    const RemoteExceptionPtr &error() const { return std::get<1>(m_data); }

    T valueOr(T fallback) const { return isSuccess() ? value() : std::move(fallback); }

    // One branch per side.
    template <typename OnSuccess, typename OnFailure>
    auto fold(OnSuccess &&onSuccess, OnFailure &&onFailure) const {
        return isSuccess() ? std::invoke(onSuccess, value()) : std::invoke(onFailure, error());
    }

    // Maps the success value; a failure passes through unchanged.
    template <typename F>
    auto map(F &&f) const -> Result<std::invoke_result_t<F, const T &>> {
        using U = std::invoke_result_t<F, const T &>;
        if (isSuccess()) return Result<U>::success(std::invoke(f, value()));
        return Result<U>::failure(error());
    }

    // Same side and equal values; failures compare by the exception's identity
    // (RemoteException has identity equality).
    friend bool operator==(const Result &a, const Result &b) {
        if (a.m_data.index() != b.m_data.index()) return false;
        if (a.isSuccess()) return a.value() == b.value();
        return a.error() == b.error();
    }

private:
    template <std::size_t I, typename V>
    Result(std::in_place_index_t<I> tag, V &&v) : m_data(tag, std::forward<V>(v)) {}

    std::variant<T, RemoteExceptionPtr> m_data;
};
