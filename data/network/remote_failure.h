#pragma once

#include <exception>

#include "shared/remote_exception.h"

// A RemoteException on its way up as a C++ exception. It carries the shared
// instance itself, so the shared constants (cancellation, refreshTokenFailed,
// ...) arrive identity-equal at the data source that catches it.
class RemoteFailure : public std::exception {
public:
    explicit RemoteFailure(RemoteExceptionPtr error) : m_error(std::move(error)) {}
    const RemoteExceptionPtr &error() const { return m_error; }
    const char *what() const noexcept override { return m_error ? m_error->what() : "RemoteException"; }

private:
    RemoteExceptionPtr m_error;
};
