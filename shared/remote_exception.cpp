/*
 * Models remote failures: a ServerError holds the server's normalised error body, and a
 * RemoteException combines a failure kind, an optional HTTP code, an optional ServerError and the
 * root exception that was caught. Instances are handed out as shared pointers to const. Four kinds
 * also exist as shared constants, so callers can compare them by pointer. The text forms feed
 * diagnostics, and what() reuses the RemoteException text form.
 */
#include "shared/remote_exception.h"

#include "shared/json_text.h"

namespace {
// An absent value prints as null; a present value prints as its number or as its text.
QString optText(const std::optional<qint64> &v) { return v ? QString::number(*v) : QStringLiteral("null"); }
QString optText(const std::optional<QString> &v) { return v ? *v : QStringLiteral("null"); }
}  // namespace

QString remoteExceptionKindName(RemoteExceptionKind kind) {
    // Indexed by the enumerator's value, so this list must keep the enumeration's order: timeout,
    // index 6, gives "RemoteExceptionKind.timeout".
    static const char *const names[] = {"noInternet",      "network",        "serverDefined",
                                        "serverUndefined", "badCertificate", "refreshTokenFailed",
                                        "timeout",         "cancellation",   "unknown"};
    return QStringLiteral("RemoteExceptionKind.") + QLatin1String(names[static_cast<int>(kind)]);
}

// Anything but a JSON object, such as an array or null, is replaced by an empty object, so
// generalMessages() is always an object.
ServerError::ServerError(nlohmann::ordered_json generalMessages, std::optional<qint64> generalServerStatusCode,
                         std::optional<QString> generalServerErrorId)
    : m_statusCode(generalServerStatusCode),
      m_errorId(std::move(generalServerErrorId)),
      m_messages(generalMessages.is_object() ? std::move(generalMessages) : nlohmann::ordered_json::object()) {}

QString ServerError::toString() const {
    return QStringLiteral("ServerError(generalServerStatusCode: ") + optText(m_statusCode) +
           QStringLiteral(", generalServerErrorId: ") + optText(m_errorId) + QStringLiteral(", generalMessages: ") +
           jsonDisplayText(m_messages) + QLatin1Char(')');
}

bool operator==(const ServerError &a, const ServerError &b) {
    return a.m_statusCode == b.m_statusCode && a.m_errorId == b.m_errorId && jsonDeepEquals(a.m_messages, b.m_messages);
}

// Folds each field into the seed with multiplier 31, and an absent code or id contributes 0. The
// error id is hashed through its UTF-8 bytes.
std::size_t ServerError::hash() const {
    std::size_t h = 0x51ed270b;  // stands for the record type
    h = h * 31 + (m_statusCode ? std::hash<qint64>{}(*m_statusCode) : 0);
    h = h * 31 + (m_errorId ? std::hash<std::string>{}(m_errorId->toStdString()) : 0);
    return h * 31 + jsonDeepHash(m_messages);
}

RemoteException::RemoteException(RemoteExceptionKind kind, std::optional<qint64> httpErrorCode,
                                 std::optional<ServerError> serverError, std::optional<RootException> rootException)
    : m_kind(kind),
      m_httpErrorCode(httpErrorCode),
      m_serverError(std::move(serverError)),
      m_root(std::move(rootException)) {}

// Copies the server's messages. Without a server error it yields an empty object, the same shape
// that ServerError keeps.
nlohmann::ordered_json RemoteException::generalMessages() const {
    return m_serverError ? m_serverError->generalMessages() : nlohmann::ordered_json::object();
}

// Builds one opening line, eight field lines and the closing brace. The stack trace comes from the
// root exception, or stays empty without one.
QString RemoteException::toString() const {
    const QString indent(6, QLatin1Char(' '));
    QString s = QStringLiteral("RemoteException: {\n");
    s += indent + QStringLiteral("kind: ") + remoteExceptionKindName(m_kind) + QLatin1Char('\n');
    s += indent + QStringLiteral("httpErrorCode: ") + optText(m_httpErrorCode) + QStringLiteral(",\n");
    s += indent + QStringLiteral("serverError: ") +
         (m_serverError ? m_serverError->toString() : QStringLiteral("null")) + QStringLiteral(",\n");
    s += indent + QStringLiteral("rootException: ") + (m_root ? m_root->toString() : QStringLiteral("null")) +
         QStringLiteral(",\n");
    s += indent + QStringLiteral("generalServerMessage: ") + jsonDisplayText(generalMessages()) + QStringLiteral(",\n");
    s += indent + QStringLiteral("generalServerErrorCode: -1,\n");
    s += indent + QStringLiteral("generalServerErrorId: ,\n");
    s += indent + QStringLiteral("stackTrace: ") + (m_root ? m_root->stackTrace : QString()) + QLatin1Char('\n');
    s += QLatin1Char('}');
    return s;
}

const char *RemoteException::what() const noexcept {
    // The text is built on the first call and kept in m_what, so later calls return the same
    // pointer while the object lives.
    if (m_what.empty()) m_what = toString().toStdString();
    return m_what.c_str();
}

RemoteExceptionPtr makeRemoteException(RemoteExceptionKind kind, std::optional<qint64> httpErrorCode,
                                       std::optional<ServerError> serverError,
                                       std::optional<RootException> rootException) {
    return std::make_shared<const RemoteException>(kind, httpErrorCode, std::move(serverError),
                                                   std::move(rootException));
}

namespace RemoteExceptions {
// Built once on the first call, with concurrent first calls serialised by the language. The same
// pointer is then returned each time, which lets Result compare these failures by identity.
const RemoteExceptionPtr &cancellation() {
    static const RemoteExceptionPtr e = makeRemoteException(RemoteExceptionKind::cancellation);
    return e;
}
const RemoteExceptionPtr &unknown() {
    static const RemoteExceptionPtr e = makeRemoteException(RemoteExceptionKind::unknown);
    return e;
}
const RemoteExceptionPtr &refreshTokenFailed() {
    static const RemoteExceptionPtr e = makeRemoteException(RemoteExceptionKind::refreshTokenFailed);
    return e;
}
const RemoteExceptionPtr &noInternet() {
    static const RemoteExceptionPtr e = makeRemoteException(RemoteExceptionKind::noInternet);
    return e;
}
}  // namespace RemoteExceptions
