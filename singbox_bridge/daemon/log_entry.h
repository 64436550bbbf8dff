#pragma once

#include <QString>

// Engine log levels, in this order.
enum class LogLevel { trace, debug, info, warn, error, fatal, panic };

// "trace", "debug", ... "panic"
QString logLevelName(LogLevel level);

// One engine log line.
struct LogEntry {
    LogLevel level = LogLevel::info;
    QString message;

    // "[WARN] message": the level's name in capitals between brackets.
    QString toString() const;

    friend bool operator==(const LogEntry &, const LogEntry &) = default;
};
