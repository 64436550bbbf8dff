/*
 * Parses ISO-8601 date texts with one regular expression and formats dates with a letter-pattern
 * language, both on Qt date and time types. Parsing checks the calendar date and the time, then
 * applies any zone offset to reach UTC. Formatting walks the pattern, copies literals, and expands
 * each run of one letter through a single field switch. Both give nullopt rather than a partial
 * result.
 */
#include "shared/date_text.h"

#include <QRegularExpression>
#include <array>
#include <chrono>

namespace DateText {
namespace {

const QRegularExpression &isoPattern() {
    // Extended or basic form; the time may be cut after hours or minutes.
    static const QRegularExpression re(QStringLiteral(R"(\A(\d{4})-?(\d\d)-?(\d\d))"
                                                      R"((?:[Tt ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
                                                      R"(( ?[Zz]| ?([-+])(\d\d)(?::?(\d\d))?)?)?\z)"));
    return re;
}

int number(const QRegularExpressionMatch &m, int group) {
    // An absent group counts as 0, so "2025-11-15T12" is 12:00:00.
    return m.capturedView(group).isEmpty() ? 0 : m.capturedView(group).toInt();
}

QString padded(qint64 value, qsizetype width) {
    const QString digits = QString::number(value < 0 ? -value : value);
    // The sign goes before the zeros: -5 at width 3 gives "-005". A longer number is never cut.
    return (value < 0 ? QStringLiteral("-") : QString()) +
           (digits.size() < width ? QString(width - digits.size(), u'0') + digits : digits);
}

constexpr std::array<const char *, 12> kMonths = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
constexpr std::array<const char *, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                   "Friday", "Saturday", "Sunday"};

// One run of a pattern letter; false for a letter we do not know.
bool appendField(QString &out, QChar letter, qsizetype count, const QDate &date, const QTime &time) {
    switch (letter.unicode()) {
        case 'y':
            // "yy" keeps the last two digits (2025 gives "25"); any other count pads the full year
            // to that width, so "y" gives "2025".
            out += count == 2 ? padded(date.year() % 100, 2) : padded(date.year(), count);
            return true;
        case 'M':
        case 'L':
            if (count >= 4)
                out += QLatin1String(kMonths[date.month() - 1]);
            else if (count == 3)
                out += QLatin1String(kMonths[date.month() - 1]).left(3);
            else
                out += padded(date.month(), count);
            return true;
        case 'd':
            out += padded(date.day(), count);
            return true;
        case 'E':
            out += count >= 4 ? QLatin1String(kWeekdays[date.dayOfWeek() - 1])
                              : QLatin1String(kWeekdays[date.dayOfWeek() - 1]).left(3);
            return true;
        case 'H':
            out += padded(time.hour(), count);
            return true;
        case 'h':
            // 'h' runs 1–12 with midnight as 12, 'k' runs 1–24 with midnight as 24, and 'K' runs
            // 0–11.
            out += padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, count);
            return true;
        case 'k':
            out += padded(time.hour() == 0 ? 24 : time.hour(), count);
            return true;
        case 'K':
            out += padded(time.hour() % 12, count);
            return true;
        case 'm':
            out += padded(time.minute(), count);
            return true;
        case 's':
            out += padded(time.second(), count);
            return true;
        case 'S': {
            QString fraction = padded(time.msec(), 3);
            // Milliseconds as three digits, then cut or padded with zeros: 45 ms gives "0" for S,
            // "045" for SSS and "04500" for SSSSS.
            out += count <= 3 ? fraction.left(count) : fraction + QString(count - 3, u'0');
            return true;
        }
        case 'a':
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            return true;
        default:
            return false;
    }
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

}  // namespace

std::optional<QDateTime> parseIso(QStringView text) {
    const QRegularExpressionMatch m = isoPattern().match(text);
    if (!m.hasMatch()) return std::nullopt;

    const QDate date(number(m, 1), number(m, 2), number(m, 3));
    int msec = 0;
    // Only the first three fraction digits count, padded on the right: ".5" is 500 ms and
    // ".676543" is 676 ms.
    if (m.hasCaptured(7)) msec = m.capturedView(7).left(3).toString().leftJustified(3, u'0').toInt();
    const QTime time(number(m, 4), number(m, 5), number(m, 6), msec);
    if (!date.isValid() || !time.isValid()) return std::nullopt;

    // Without a zone the value is local time; a local time that Qt reports invalid gives nullopt.
    if (!m.hasCaptured(8)) {
        QDateTime local(date, time, Qt::LocalTime);
        if (!local.isValid()) return std::nullopt;
        return local;
    }
    int offsetSeconds = 0;
    if (m.hasCaptured(9)) {
        const int hours = number(m, 10);
        const int minutes = number(m, 11);
        // Offsets beyond 23:59 are refused.
        if (hours > 23 || minutes > 59) return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (m.capturedView(9) == u'-' ? -1 : 1);
    }
    // The offset is subtracted to reach UTC: 12:09:22+03:00 becomes 09:09:22 UTC. "Z" leaves the
    // time as is.
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

std::optional<QString> formatPattern(const QDateTime &value, QStringView pattern) {
    if (!value.isValid()) return std::nullopt;
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // Outside a quoted literal, '' is also one quote.
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            // Quoted literal; '' inside it is one quote.
            ++i;
            bool closed = false;
            while (i < pattern.size()) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
            // A literal with no closing quote fails the whole format.
            if (!closed) return std::nullopt;
        } else if (isAsciiLetter(c)) {
            qsizetype count = 1;
            while (i + count < pattern.size() && pattern[i + count] == c) ++count;
            if (!appendField(out, c, count, date, time)) return std::nullopt;
            i += count;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString standardText(const QDateTime &value, int microsecond) {
    QString text = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // The microseconds follow the milliseconds as three more digits: 123 ms and 456 µs give
    // ".123456".
    if (microsecond != 0) text += padded(microsecond, 3);
    return text;
}

QString nowStandardText() {
    using namespace std::chrono;
    const qint64 us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // The clock's microseconds split into whole milliseconds for the date and time, and the
    // remainder 0..999 for the extra digits.
    return standardText(QDateTime::fromMSecsSinceEpoch(us / 1000, Qt::LocalTime), int(us % 1000));
}

}  // namespace DateText
