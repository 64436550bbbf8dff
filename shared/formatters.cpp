#include "shared/formatters.h"

#include <array>
#include <cmath>

#include "shared/date_text.h"

namespace {

QDateTime readDate(const QString &text) {
    const auto value = DateText::parseIso(text);
    if (!value) throw FormatException("Invalid date format");
    return *value;
}

}  // namespace

QString formatterDate(const QString &date, const QString &pattern) {
    if (const auto value = DateText::parseIso(date)) {
        if (auto text = DateText::formatPattern(*value, pattern)) return *text;
    }
    return DateText::nowStandardText();
}

std::chrono::milliseconds getRemainingTime(const QString &date) {
    return getRemainingTime(date, QDateTime::currentDateTimeUtc());
}

std::chrono::milliseconds getRemainingTime(const QString &date, const QDateTime &now) {
    if (date.isEmpty()) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(now.msecsTo(readDate(date)));
}

qint64 getPeriodInDays(const QString &first, const QString &second) {
    constexpr qint64 kMsPerDay = 24LL * 60 * 60 * 1000;
    // Integer division drops the remainder towards zero, also for negative spans.
    return readDate(first).msecsTo(readDate(second)) / kMsPerDay;
}

QString formatProxyTraffic(qint64 bytes) {
    static constexpr std::array<const char *, 5> kUnits = {"B", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    std::size_t unit = 0;
    while (value >= 1024 && unit < kUnits.size() - 1) {
        value /= 1024;
        ++unit;
    }
    const QLatin1String suffix(kUnits[unit]);
    if (unit == 0 || value >= 100) return QString::number(std::llround(value)) + suffix;
    // Below 100 of a unit above bytes the value is n / 1024^k with n < 2^47, so
    // value * 10 is exact and llround gives the true half-away-from-zero result.
    const long long tenths = std::llround(value * 10);
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10) + suffix;
}
