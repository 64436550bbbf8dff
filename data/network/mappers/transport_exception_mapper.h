#pragma once

#include <exception>

#include "data/network/http/transport_exception.h"
#include "shared/remote_exception.h"

// Turns whatever a request threw into the RemoteException its caller gets.
// Only a malformed error body escapes (as ErrorBodyFormatError).
class TransportExceptionMapper {
public:
    static RemoteExceptionPtr map(const std::exception_ptr &error);
    static RemoteExceptionPtr map(const TransportException &error);

    // What was caught, as RemoteException::rootException keeps it.
    static RootException rootOf(const TransportException &error);
    static RootException rootOf(const std::exception &error);
    static RootException rootOf(const std::exception_ptr &error);
};
