/*
 * Converts whatever a request threw into a RemoteExceptionPtr, and records the caught object as a
 * RootException. map(exception_ptr) rethrows to learn whether a TransportException was caught. If
 * it was, map(TransportException) picks the kind from its type; otherwise the result is kind
 * unknown with rootOf(exception_ptr) as its root cause. rootOf(exception_ptr) rethrows once more
 * and names any std::exception by its demangled dynamic class.
 */
#include "data/network/mappers/transport_exception_mapper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "data/network/mappers/base_error_response_mapper.h"

namespace {
// The caught object's class name as the root cause records it ("JsonTypeError").
QString className(const std::type_info &type) {
    // __cxa_demangle returns a malloc'd buffer, so the unique_ptr frees it with std::free. When
    // demangling fails (status nonzero or a null result), the raw mangled name from type_info is
    // used instead.
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}
}  // namespace

RootException TransportExceptionMapper::rootOf(const TransportException &error) {
    return RootException{QStringLiteral("TransportException"), error.toString(), QString()};
}

RootException TransportExceptionMapper::rootOf(const std::exception &error) {
    return RootException{className(typeid(error)), QString::fromUtf8(error.what()), QString()};
}

RemoteExceptionPtr TransportExceptionMapper::map(const TransportException &error) {
    using Type = TransportExceptionType;
    switch (error.type()) {
        case Type::connectionTimeout:
        case Type::sendTimeout:
        case Type::receiveTimeout:
            return makeRemoteException(RemoteExceptionKind::timeout, std::nullopt, std::nullopt, rootOf(error));
        case Type::badCertificate:
            return makeRemoteException(RemoteExceptionKind::badCertificate, std::nullopt, std::nullopt, rootOf(error));
        case Type::badResponse: {
            // A bad response without a status code is recorded with status -1.
            const qint64 status = error.statusCode().value_or(-1);
            // A non-null body yields serverDefined, with content taken from the body through
            // BaseErrorResponseMapper::normalize and no root cause. Without a body, it is
            // serverUndefined with the caught error as root.
            if (error.response() && !error.response()->data.is_null()) {
                return makeRemoteException(RemoteExceptionKind::serverDefined, status,
                                           BaseErrorResponseMapper::normalize(error.response()->data));
            }
            return makeRemoteException(RemoteExceptionKind::serverUndefined, status, std::nullopt, rootOf(error));
        }
        case Type::cancel:
            // Returns the shared cancellation constant rather than building a new instance.
            return RemoteExceptions::cancellation();
        case Type::connectionError:
            return makeRemoteException(RemoteExceptionKind::network, std::nullopt, std::nullopt, rootOf(error));
        case Type::unknown:
            // An unknown transport error that wraps a RemoteException hands that inner exception
            // back unchanged.
            if (error.innerRemoteException()) return error.innerRemoteException();
            return makeRemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt, rootOf(error));
    }
    // Reached only when the type holds a value outside the listed enumerators; it falls back to
    // kind unknown.
    return makeRemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt, rootOf(error));
}

RootException TransportExceptionMapper::rootOf(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return rootOf(e);
    } catch (...) {
        // A thrown object that is not a std::exception has no class name or text to read, so fixed
        // placeholders are recorded.
        return RootException{QStringLiteral("unknown"), QStringLiteral("unknown error"), {}};
    }
}

RemoteExceptionPtr TransportExceptionMapper::map(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const TransportException &e) {
        return map(e);
    } catch (...) {
        // Anything but a TransportException, including any other std::exception, becomes kind
        // unknown. rootOf rethrows the same pointer again to describe it.
        return makeRemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt, rootOf(error));
    }
}
