#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "domain/entities/check_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "shared/enums/type_proxy_enum.h"

class AppLocalizations;

// What the details page of a bought proxy shows and does, decided without a
// window. "Now" is always given, so that a test and the screen agree.
namespace ProxyDetailRules {

// Whole days until `dateEnd` (negative once it has passed, 0 for an empty or
// unreadable date); under a month "29 days", else "1 month 15 days": months
// of 30 days and the days left over, each part after one space.
QString remainingText(const QString &dateEnd, const QDateTime &now, const AppLocalizations &texts);

// The port shown for the protocol in use: the HTTP port for `http`, the SOCKS5
// port for every other protocol.
qint64 portFor(const ProxyModel &proxy, TypeProxyEnum protocolInUse);

// What a check of this proxy tries: its HTTP port first, then its SOCKS5
// port, each with the proxy's credentials, at the address it is checked on.
// A proxy with neither port gives none.
QList<CheckProxyModel> checkEntries(const ProxyModel &proxy);

// The snack bar after a copy: the value in the language's quotation marks.
QString copiedText(const QString &value, const AppLocalizations &texts);

// The automatic renewal's value: "30 days", or "Disabled" for 0.
QString autoRenewalText(qint64 days, const AppLocalizations &texts);

// The dates of the page: "dd.MM.yyyy, HH:mm".
QString dateText(const QString &date);

}  // namespace ProxyDetailRules
