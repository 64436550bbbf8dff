/*
 * Names the transport failure kinds and builds the one-line description of a TransportException,
 * which what() caches for callers that only know std::exception.
 */
#include "data/network/http/transport_exception.h"

QString transportExceptionTypeName(TransportExceptionType type) {
    switch (type) {
        case TransportExceptionType::connectionTimeout:
            return QStringLiteral("connectionTimeout");
        case TransportExceptionType::sendTimeout:
            return QStringLiteral("sendTimeout");
        case TransportExceptionType::receiveTimeout:
            return QStringLiteral("receiveTimeout");
        case TransportExceptionType::badCertificate:
            return QStringLiteral("badCertificate");
        case TransportExceptionType::badResponse:
            return QStringLiteral("badResponse");
        case TransportExceptionType::cancel:
            return QStringLiteral("cancel");
        case TransportExceptionType::connectionError:
            return QStringLiteral("connectionError");
        case TransportExceptionType::unknown:
            return QStringLiteral("unknown");
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer,
    // and yields an empty name.
    return {};
}

TransportException::TransportException(TransportExceptionType type, HttpRequest request,
                                       std::optional<HttpResponse> response, QString message,
                                       RemoteExceptionPtr innerRemoteException)
    : m_type(type),
      m_request(std::move(request)),
      m_response(std::move(response)),
      m_message(std::move(message)),
      m_inner(std::move(innerRemoteException)) {}

QString TransportException::toString() const {
    QString text = QStringLiteral("TransportException [") + transportExceptionTypeName(m_type) + QStringLiteral("]");
    // The status part appears only when a response arrived and that response carried a status
    // code.
    if (m_response && m_response->statusCode)
        text += QStringLiteral(" status ") + QString::number(*m_response->statusCode);
    if (!m_message.isEmpty()) text += QStringLiteral(": ") + m_message;
    // An inner RemoteException is shown by its kind name only.
    if (m_inner) text += QStringLiteral(" (inner ") + remoteExceptionKindName(m_inner->kind()) + QLatin1Char(')');
    const QUrl url = m_request.uri();
    text += QStringLiteral(" (") + QString::fromLatin1(m_request.method) + QLatin1Char(' ') +
            url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment) + QLatin1Char(')');
    return text;
}

const char *TransportException::what() const noexcept {
    // Built on the first call and kept in the mutable member, so the returned pointer stays valid
    // as long as the exception object lives.
    if (m_what.empty()) m_what = toString().toStdString();
    return m_what.c_str();
}
