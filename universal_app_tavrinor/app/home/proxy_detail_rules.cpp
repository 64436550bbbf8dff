/*
 * Computes the details page's texts and check targets from a proxy model, with the current time
 * always passed in. Remaining time is split into 30-day months and leftover days. Ports and check
 * entries come from the proxy's HTTP and SOCKS5 ports.
 */
#include "universal_app_tavrinor/app/home/proxy_detail_rules.h"

#include <chrono>

#include "shared/enums/time_unit.h"
#include "shared/formatters.h"
#include "universal_app_tavrinor/app/logic/formatters/app_formatters.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/vpn/proxy_share_links.h"

namespace ProxyDetailRules {

namespace {

constexpr qint64 kMsPerDay = 86'400'000;
constexpr qint64 kDaysPerMonth = 30;

// The milliseconds left are divided into whole days with integer division, which truncates toward
// zero. A date that fails to parse throws FormatException and counts as 0 days.
qint64 remainingDays(const QString &dateEnd, const QDateTime &now) {
    try {
        return getRemainingTime(dateEnd, now).count() / kMsPerDay;
    } catch (const FormatException &) {
        return 0;
    }
}

QString countText(qint64 count, TimeUnit unit, const AppLocalizations &texts) {
    return QString::number(count) + u' ' + timePlural(count, unit, texts);
}

}  // namespace

QString remainingText(const QString &dateEnd, const QDateTime &now, const AppLocalizations &texts) {
    const qint64 days = remainingDays(dateEnd, now);
    // 45 days gives 1 month and 45 % 30 = 15 days; 29 days gives 0 months, so only days are shown.
    // A negative count also takes the days-only branch.
    const qint64 months = days / kDaysPerMonth;
    if (months <= 0) return countText(days, TimeUnit::day, texts);
    return countText(months, TimeUnit::month, texts) + u' ' + countText(days % kDaysPerMonth, TimeUnit::day, texts);
}

qint64 portFor(const ProxyModel &proxy, TypeProxyEnum protocolInUse) {
    return protocolInUse == TypeProxyEnum::http ? proxy.portHttp : proxy.portSocks5;
}

QList<CheckProxyModel> checkEntries(const ProxyModel &proxy) {
    const QString host = proxyDisplayOrCheckHost(proxy);
    QList<CheckProxyModel> entries;
    // The HTTP port is tried first, then SOCKS5; a port of 0 or below is skipped.
    for (const qint64 port : {proxy.portHttp, proxy.portSocks5})
        if (port > 0) entries.append(CheckProxyModel{host, QString::number(port), proxy.username, proxy.password});
    return entries;
}

QString copiedText(const QString &value, const AppLocalizations &texts) { return texts.aboutProxyCopied(value); }

// 0 gives the disabled text; any other value is shown as its number of days, e.g. 30.
QString autoRenewalText(qint64 days, const AppLocalizations &texts) {
    return days == 0 ? texts.aboutProxyAutoRenewalDisabled() : texts.aboutProxyAutoRenewalDays(QString::number(days));
}

QString dateText(const QString &date) { return formatterDate(date, QStringLiteral("dd.MM.yyyy, HH:mm")); }

}  // namespace ProxyDetailRules
