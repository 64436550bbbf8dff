/*
 * Formats log entries and hands them to appLogger(). The level helpers add an emoji mark where
 * they need one and route through log(), which puts the bracketed name in front. Entries carrying
 * a stack trace go to the error handler instead of the level log. requestMock builds its four-line
 * report and logs it at error or info level.
 */
#include "shared/log.h"

void Log::log(const QString &text, AppLogLevel level, const QString &name, const std::optional<QString> &stackTrace) {
    // An empty name adds nothing; the name "Api" gives "[Api] text".
    const QString prefix = name.isEmpty() ? QString() : QStringLiteral("[") + name + QStringLiteral("] ");
    if (stackTrace) {
        // The handler receives the text without the name prefix as the error and the prefixed text
        // as the message; the level is not passed on.
        appLogger().handleError(text, *stackTrace, prefix + text);
        return;
    }
    appLogger().log(level, prefix + text);
}

void Log::d(const QString &message, const QString &name) {
    log(QStringLiteral("💡 ") + message, AppLogLevel::debug, name);
}

void Log::e(const QString &message, const QString &name, const std::optional<QString> &stackTrace) {
    log(QStringLiteral("💢 ") + message, AppLogLevel::error, name, stackTrace);
}

void Log::i(const QString &message, const QString &name) { log(message, AppLogLevel::info, name); }

void Log::w(const QString &message, const QString &name) { log(message, AppLogLevel::warning, name); }

void Log::requestMock(const QString &description, bool isError, const QString &methodName,
                      const std::optional<QString> &response, const std::optional<QString> &body) {
    const QString sign = isError ? QStringLiteral("🔴") : QStringLiteral("🟢");
    const auto orNull = [](const std::optional<QString> &v) { return v ? *v : QStringLiteral("null"); };
    const QString text = sign + QStringLiteral(" METHOD: ") + methodName + QLatin1Char('\n') + sign +
                         QStringLiteral(" DESCRIPTION: ") + description + QLatin1Char('\n') + sign +
                         QStringLiteral(" PARAMETERS: ") + orNull(body) + QLatin1Char('\n') + sign + QLatin1Char(' ') +
                         (isError ? QStringLiteral("ERROR") : QStringLiteral("RESPONSE")) + QStringLiteral(": ") +
                         orNull(response);
    // No name is passed, so the report carries no bracketed prefix.
    log(text, isError ? AppLogLevel::error : AppLogLevel::info);
}

void AppLog::handle(const QString &error, const QString &stackTrace, const QString &message) {
    appLogger().handleError(error, stackTrace, message);
}
