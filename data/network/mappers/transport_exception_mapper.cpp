#include "data/network/mappers/transport_exception_mapper.h"

#include "data/network/mappers/base_error_response_mapper.h"
#include "data/network/mappers/response_type_error.h"

RootException TransportExceptionMapper::rootOf(const TransportException &error) {
    return RootException{QStringLiteral("TransportException"), error.toString(), QString()};
}

RootException TransportExceptionMapper::rootOf(const std::exception &error) {
    return RootException{QString::fromStdString(ResponseTypes::readableName(typeid(error))),
                         QString::fromUtf8(error.what()), QString()};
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
            const qint64 status = error.statusCode().value_or(-1);
            if (error.response() && !error.response()->data.is_null()) {
                return makeRemoteException(RemoteExceptionKind::serverDefined, status,
                                           BaseErrorResponseMapper::normalize(error.response()->data));
            }
            return makeRemoteException(RemoteExceptionKind::serverUndefined, status, std::nullopt, rootOf(error));
        }
        case Type::cancel:
            return RemoteExceptions::cancellation();
        case Type::connectionError:
            return makeRemoteException(RemoteExceptionKind::network, std::nullopt, std::nullopt, rootOf(error));
        case Type::unknown:
            if (error.innerRemoteException()) return error.innerRemoteException();
            return makeRemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt, rootOf(error));
    }
    return makeRemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt, rootOf(error));
}

RemoteExceptionPtr TransportExceptionMapper::map(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const TransportException &e) {
        return map(e);
    } catch (const std::exception &e) {
        return makeRemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt, rootOf(e));
    } catch (...) {
        return makeRemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt,
                                   RootException{QStringLiteral("unknown"), QStringLiteral("unknown error"), {}});
    }
}
