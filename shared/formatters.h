#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <stdexcept>

// Turning backend values into display text. Date texts are read as ISO-8601
// (see DateText::parseIso).

// Raised when a date text that must be read is not a date.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The date formatted with `pattern` ("dd.MM.yyyy HH:mm") in its own time zone: a
// UTC text is shown in UTC whatever the machine's zone. Never fails: a text that
// cannot be read or formatted gives the current local time in the standard text
// form ("2025-01-31 18:05:09.123").
QString formatterDate(const QString &date, const QString &pattern);

// The span from now (or `now`) to the date; negative once it has passed, zero for
// an empty text. Throws FormatException for any other text that is not a date.
std::chrono::milliseconds getRemainingTime(const QString &date);
std::chrono::milliseconds getRemainingTime(const QString &date, const QDateTime &now);

// Whole days from the first date to the second, the remainder dropped towards
// zero. Throws FormatException when either text is not a date.
qint64 getPeriodInDays(const QString &first, const QString &second);

// A byte count in B, KB, MB, GB or TB (steps of 1024, nothing beyond TB), one
// decimal below 100 of a unit above bytes, an exact half rounded away from zero:
// 1280 → "1.3KB", 102400 → "100KB".
QString formatProxyTraffic(qint64 bytes);
