#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>

#include "shared/enums/ip_type.h"
#include "shared/enums/ip_version.h"
#include "shared/enums/subscription_type.h"
#include "shared/enums/type_proxy_enum.h"

class AppLocalizations;

// What the proxy rows and summaries show, decided without a window: the time
// left before a proxy ends and its badge, the type and protocol labels.
// "Now" is always given, so that the rules are the same in a test and on screen.
namespace ProxyRowRules {

// The whole days and whole hours until `dateEnd`, both truncated toward
// zero. An empty end date counts as ending now, and so does one that is not a
// date (the backend's field holds something else): no row fails over it.
struct RemainingTime {
    qint64 days = 0;
    qint64 hours = 0;
};
RemainingTime remainingTime(const QString &dateEnd, const QDateTime &now);

// A time-left badge: text and colours. Red while the proxy is about to end.
// A value for QML (`badge.text`): the rows' "badge" role.
struct TimeBadge {
    Q_GADGET
    QML_VALUE_TYPE(timeBadge)
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool expiring MEMBER expiring)
    Q_PROPERTY(QColor textColor MEMBER textColor)
    Q_PROPERTY(QColor background MEMBER background)
public:
    bool shown = false;
    QString text;
    bool expiring = false;
    QColor textColor;
    QColor background;

    bool operator==(const TimeBadge &) const = default;
};

// A bought proxy's badge: days while a day or more is left, else hours; it
// is about to end below 5 days. An end less than a day ago reads 0 hours
// (the hours are not shown below zero); an end a day or more ago shows no badge.
TimeBadge remoteBadge(const QString &dateEnd, const QDateTime &now, const AppLocalizations &texts);

// An MTProto proxy's badge: days only, about to end at 4 days or less.
TimeBadge mtProxyBadge(const QString &endDate, const QDateTime &now, const AppLocalizations &texts);

// The strip under the current proxy: "12 days 5 hours"; an end in the past
// reads "0 days 0 hours".
QString timeLeftText(const QString &dateEnd, const QDateTime &now, const AppLocalizations &texts);

// The product a bought proxy is: IPv6 by its version, else shared or
// individual IPv4 by its type.
SubscriptionType subscriptionTypeOf(IpType ipType, IpVersion ipVersion);
QString typeLabel(IpType ipType, IpVersion ipVersion);

// A protocol's display text ("HTTP", "SOCKS5", ...).
QString protocolLabel(TypeProxyEnum protocol);

// An MTProto row's country: the directory's English name, or the code in
// upper case when the directory has no such country (yet).
QString mtProxyCountryName(const QString &countryId, const QString &directoryName);

}  // namespace ProxyRowRules
