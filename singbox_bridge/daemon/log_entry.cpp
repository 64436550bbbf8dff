/*
 * Turns log levels into lowercase names and formats an entry as its level in capitals inside
 * brackets, followed by the message.
 */
#include "singbox_bridge/daemon/log_entry.h"

QString logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::trace:
            return QStringLiteral("trace");
        case LogLevel::debug:
            return QStringLiteral("debug");
        case LogLevel::info:
            return QStringLiteral("info");
        case LogLevel::warn:
            return QStringLiteral("warn");
        case LogLevel::error:
            return QStringLiteral("error");
        case LogLevel::fatal:
            return QStringLiteral("fatal");
        case LogLevel::panic:
            return QStringLiteral("panic");
    }
    // Reached only for a value outside the enumerators, such as one cast from an out-of-range
    // integer; such a value reads as info.
    return QStringLiteral("info");
}

QString LogEntry::toString() const {
    return QLatin1Char('[') + logLevelName(level).toUpper() + QStringLiteral("] ") + message;
}
