/*
 * An exception for a bounded wait that ran out, holding the caller's message and the limit it
 * passed. The what() text is built once in the constructor: 500 ms and "daemon" give
 * "TimeoutException after 500 ms: daemon".
 */
#pragma once

#include <QString>
#include <chrono>
#include <exception>
#include <string>

// A bounded wait of the proxy core client passed its limit.
class TimeoutError : public std::exception {
public:
    TimeoutError(QString message, std::chrono::milliseconds duration)
        : m_message(std::move(message)),
          m_duration(duration),
          m_what(
              QStringLiteral("TimeoutException after %1 ms: %2").arg(duration.count()).arg(m_message).toStdString()) {}

    const QString &message() const { return m_message; }
    std::chrono::milliseconds duration() const { return m_duration; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::chrono::milliseconds m_duration;
    std::string m_what;
};
