#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

// Reading and writing of date texts as the backend and the screens use them.
namespace DateText {

// Reads an ISO-8601 date or date and time: "2025-11-15", "2025-11-15T12:09",
// "2025-11-15 12:09:22.676Z", "20251115T120922+0300". A "Z" or an offset gives a
// UTC value (the offset applied); no zone gives a local time. Fractions of a
// second are kept to the millisecond. Anything else, including impossible
// calendar dates and times, gives nullopt.
std::optional<QDateTime> parseIso(QStringView text);

// Formats `value` in its own time zone with a pattern in the common date-pattern
// notation: y, M/L, d, E, H, h, k, K, m, s, S, a, literal text in single quotes
// ('' is a quote), every other non-letter as is. Names are English. An unknown
// pattern letter or an unterminated quote gives nullopt.
std::optional<QString> formatPattern(const QDateTime &value, QStringView pattern);

// The standard text form of a local time: "2025-01-31 18:05:09.123", with three
// more digits when `microsecond` (0..999 within the millisecond) is not zero.
QString standardText(const QDateTime &value, int microsecond = 0);

// The current local date and time in the standard text form.
QString nowStandardText();

}  // namespace DateText
