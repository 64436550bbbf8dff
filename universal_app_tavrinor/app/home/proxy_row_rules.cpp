/*
 * Works out what the proxy rows display from an end date and a given "now": the whole days and
 * hours left, a coloured time-left badge for bought and MTProto proxies, the time-left strip text,
 * and the product, protocol and country labels. The badges and the strip rest on remainingMs,
 * which turns an unparsable date into 0 ms. Badge colours are a fixed red while expiring, else the
 * theme's.
 */
#include "universal_app_tavrinor/app/home/proxy_row_rules.h"

#include <algorithm>
#include <chrono>

#include "shared/enums/time_unit.h"
#include "shared/formatters.h"
#include "universal_app_tavrinor/app/logic/formatters/app_formatters.h"
#include "universal_app_tavrinor/app/theme/app_theme.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace ProxyRowRules {

namespace {

// Milliseconds per hour and per day, used for truncating division.
constexpr qint64 kMsPerHour = 3'600'000;
constexpr qint64 kMsPerDay = 24 * kMsPerHour;

std::chrono::milliseconds remainingMs(const QString &dateEnd, const QDateTime &now) {
    try {
        return getRemainingTime(dateEnd, now);
    } catch (const FormatException &) {
        // Not a date: read as empty, like a proxy without an end date.
        return std::chrono::milliseconds(0);
    }
}

TimeBadge badge(qint64 count, TimeUnit unit, bool expiring, const AppLocalizations &texts) {
    TimeBadge b;
    b.shown = true;
    // The count, a space, then the unit word in the plural form timePlural chooses for that count,
    // e.g. 3 and day give "3 days".
    b.text = QString::number(count) + u' ' + timePlural(count, unit, texts);
    b.expiring = expiring;
    if (expiring) {
        b.textColor = QColor(0xE2, 0x3A, 0x3A);
        // The background is the same red at 20% opacity.
        b.background = b.textColor;
        b.background.setAlphaF(0.2f);
    } else {
        b.textColor = AppTheme::secondaryText();
        b.background = AppTheme::raised();
    }
    return b;
}

}  // namespace

RemainingTime remainingTime(const QString &dateEnd, const QDateTime &now) {
    const qint64 ms = remainingMs(dateEnd, now).count();
    // Integer division truncates toward zero: 90 000 000 ms gives 1 day and 25 hours, and -3 600
    // 000 ms gives 0 days and -1 hours.
    return {ms / kMsPerDay, ms / kMsPerHour};
}

TimeBadge remoteBadge(const QString &dateEnd, const QDateTime &now, const AppLocalizations &texts) {
    const RemainingTime left = remainingTime(dateEnd, now);
    // Days fall below zero only for an end a day or more in the past, which shows no badge.
    if (left.days < 0) return {};
    const bool expiring = left.days < 5;
    if (left.days >= 1) return badge(left.days, TimeUnit::day, expiring, texts);
    // Under a day, hours are clamped at zero: an end 2 hours ago reads "0 hours", in red since 0
    // is below 5.
    return badge(std::max<qint64>(left.hours, 0), TimeUnit::hour, expiring, texts);
}

TimeBadge mtProxyBadge(const QString &endDate, const QDateTime &now, const AppLocalizations &texts) {
    const RemainingTime left = remainingTime(endDate, now);
    if (left.days < 0) return {};
    // Only whole days are shown, so a proxy with 20 hours left reads "0 days", in red.
    return badge(left.days, TimeUnit::day, left.days <= 4, texts);
}

QString timeLeftText(const QString &dateEnd, const QDateTime &now, const AppLocalizations &texts) {
    // A past end is clamped to zero before the conversion, so it formats as no days and no hours.
    const auto left = std::max(remainingMs(dateEnd, now), std::chrono::milliseconds(0));
    return getStringDyasAndHours(std::chrono::duration_cast<std::chrono::microseconds>(left), texts);
}

SubscriptionType subscriptionTypeOf(IpType ipType, IpVersion ipVersion) {
    if (ipVersion == IpVersion::six) return SubscriptionType::ipv6;
    // Any IPv4 type other than shared counts as the VIP product.
    return ipType == IpType::shared ? SubscriptionType::ipv4 : SubscriptionType::ipv4vip;
}

QString typeLabel(IpType ipType, IpVersion ipVersion) { return payload(subscriptionTypeOf(ipType, ipVersion)).label; }

QString protocolLabel(TypeProxyEnum protocol) { return payload(protocol).type; }

QString mtProxyCountryName(const QString &countryId, const QString &directoryName) {
    // An empty directory name falls back to the code in capitals, e.g. "de" gives "DE".
    return directoryName.isEmpty() ? countryId.toUpper() : directoryName;
}

}  // namespace ProxyRowRules
