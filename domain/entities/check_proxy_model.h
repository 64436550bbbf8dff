#pragma once

#include <QList>
#include <QString>
#include <optional>

// A proxy typed in for the proxy checker. A plain record: no equality, no
// text form (it carries a password).
struct CheckProxyModel {
    QString host{};
    QString port{};                     // as typed; the checker parses it
    std::optional<QString> username{};  // only in the four-part form
    std::optional<QString> password{};
};

// "host:port" or "host:port:user:password" after trimming; any other number
// of parts (an IPv6 address written with colons, mostly) gives none. The parts
// are taken as they are: an empty or non-numeric port still gives a proxy.
std::optional<CheckProxyModel> parseSingleCheckProxy(const QString &text);
// Cuts typed text at runs of white space and commas and reads each piece in
// order; pieces that are not proxies are dropped, duplicates stay.
QList<CheckProxyModel> parseMultipleCheckProxies(const QString &text);
