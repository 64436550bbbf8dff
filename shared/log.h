#pragma once

#include <QString>
#include <optional>

#include "shared/app_logger.h"

// The logging facade every package uses. No state of its own: everything goes
// to appLogger().
class Log {
public:
    static void d(const QString &message, const QString &name = {});
    static void e(const QString &message, const QString &name = {}, const std::optional<QString> &stackTrace = {});
    static void i(const QString &message, const QString &name = {});
    static void w(const QString &message, const QString &name = {});
    // Four-line report of a mock request; absent values print as "null".
    static void requestMock(const QString &description, bool isError, const QString &methodName,
                            const std::optional<QString> &response, const std::optional<QString> &body = {});

    static void log(const QString &text, AppLogLevel level, const QString &name = {},
                    const std::optional<QString> &stackTrace = {});
};

// Entry for the application's global error guards ("Uncaught exception", ...).
class AppLog {
public:
    static void handle(const QString &error, const QString &stackTrace, const QString &message);
};
