/*
 * Keeps a single in-process logger that redacts each message, optionally prints it to stderr and
 * appends it to a bounded history, signalling each addition. A logger set to forward passes
 * entries on untouched. The Redaction helpers use regular expressions to mask bearer tokens, JSON
 * members and key-value text whose key is secret.
 */
#include "shared/app_logger.h"

#include <QRegularExpression>
#include <cstdio>

QString appLogLevelTitle(AppLogLevel level) {
    switch (level) {
        case AppLogLevel::error:
            return QStringLiteral("ERROR");
        case AppLogLevel::critical:
            return QStringLiteral("CRITICAL");
        case AppLogLevel::info:
            return QStringLiteral("INFO");
        case AppLogLevel::debug:
            return QStringLiteral("DEBUG");
        case AppLogLevel::verbose:
            return QStringLiteral("VERBOSE");
        case AppLogLevel::warning:
            return QStringLiteral("WARNING");
        case AppLogLevel::exception:
            return QStringLiteral("EXCEPTION");
    }
    // Reached only for a value outside the listed levels, which gives an empty title.
    return {};
}

AppLogger &AppLogger::instance() {
    static AppLogger *logger = new AppLogger();  // process lifetime; never destroyed during static teardown
    return *logger;
}

AppLogger &appLogger() { return AppLogger::instance(); }

void AppLogger::log(AppLogLevel level, const QString &text) {
    // A forwarding logger adds nothing to its own history or console; the target does all the
    // work, including redaction.
    if (m_forward) return m_forward->log(level, text);
    add(AppLogEntry{QDateTime::currentDateTimeUtc(), level, Redaction::redact(text), {}, {}});
}

void AppLogger::handleError(const QString &errorObject, const QString &stackTrace, const QString &message) {
    if (m_forward) return m_forward->handleError(errorObject, stackTrace, message);
    add(AppLogEntry{QDateTime::currentDateTimeUtc(), AppLogLevel::exception, Redaction::redact(message),
                    Redaction::redact(errorObject), stackTrace});
}

void AppLogger::clearHistory() {
    m_history.clear();
    emit historyCleared();
}

void AppLogger::setHistoryLimit(qsizetype limit) {
    m_historyLimit = qMax<qsizetype>(1, limit);
    // The limit is at least 1, and lowering it trims the oldest entries at once: limit 3 with 5
    // entries drops the first 2.
    if (m_history.size() > m_historyLimit) m_history.remove(0, m_history.size() - m_historyLimit);
}

void AppLogger::add(AppLogEntry entry) {
    if (m_console) {
        QString line = QStringLiteral("[%1] %2").arg(appLogLevelTitle(entry.level), entry.text);
        // The error object is printed only when it adds something beyond the message text.
        if (!entry.errorObject.isEmpty() && entry.errorObject != entry.text)
            line += QStringLiteral("\n  error: ") + entry.errorObject;
        if (!entry.stackTrace.isEmpty()) line += QStringLiteral("\n") + entry.stackTrace;
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    }
    // Drops the oldest entry first, so the history never grows past the limit.
    if (m_history.size() >= m_historyLimit) m_history.removeFirst();
    m_history.append(entry);
    // The signal carries a reference to the stored copy, not to the local entry.
    emit entryAdded(m_history.last());
}

namespace Redaction {

namespace {
const QString secretKeys = QStringLiteral("password|token|access_token|refresh_token|access|refresh");
}

// The whole key must match, ignoring case: "Password" is a secret key, "password2" is not.
bool isSecretKey(const QString &key) {
    static const QRegularExpression re(QStringLiteral("^(?:%1)$").arg(secretKeys),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(key).hasMatch();
}

QString redact(const QString &text) {
    if (text.isEmpty()) return text;
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)[^\\s\",;}]+"),
                                           QRegularExpression::CaseInsensitiveOption);
    // "password": "x"  /  "token":123
    static const QRegularExpression jsonMember(
        QStringLiteral("(\"(?:%1)\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)").arg(secretKeys),
        QRegularExpression::CaseInsensitiveOption);
    // {password: x, ...}  (map text form) and password=x (form or query text)
    static const QRegularExpression mapMember(
        QStringLiteral("((?:^|[{,\\s&?])(?:%1)(?::\\s*|=))([^,}&\\s]+)").arg(secretKeys),
        QRegularExpression::CaseInsensitiveOption);
    // Bearer tokens are masked first, then JSON members, then bare key-value text. For example,
    // "Bearer abc" gives "Bearer ***", {"token": "abc"} gives {"token": "***"} and password=x&a=1
    // gives password=***&a=1.
    QString out = text;
    out.replace(bearer, QStringLiteral("\\1***"));
    out.replace(jsonMember, QStringLiteral("\\1\"***\""));
    out.replace(mapMember, QStringLiteral("\\1***"));
    return out;
}

QString redactHeaderValue(const QString &name, const QString &value) {
    const QString n = name.toLower();
    if (n == QLatin1String("authorization") || n == QLatin1String("proxy-authorization")) {
        const int space = value.indexOf(QLatin1Char(' '));
        // The scheme is kept when a space follows it: "Bearer abc" gives "Bearer ***". A value
        // without a space, or one starting with a space, is masked whole.
        return space > 0 ? value.left(space + 1) + mask : mask;
    }
    if (n == QLatin1String("cookie") || n == QLatin1String("set-cookie")) return mask;
    return value;
}

}  // namespace Redaction
