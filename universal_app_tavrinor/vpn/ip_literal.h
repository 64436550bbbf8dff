#pragma once

#include <QString>
#include <optional>

// What kind of address literal a host text is.
enum class IpLiteralKind { none, v4, v6 };

// Strict on purpose: an IPv4 literal is four decimal parts 0-255 without
// leading zeros ("127.1", "0x7f.0.0.1" and "010.0.0.1" are host names here,
// though QHostAddress reads them as addresses), because the engine parses the
// CIDRs and rules made from it just as strictly and would refuse the profile.
// An IPv6 literal is written without brackets and without a zone.
IpLiteralKind ipLiteralKind(const QString &host);

inline bool isIpLiteral(const QString &host) { return ipLiteralKind(host) != IpLiteralKind::none; }

// "<IPv4>/32" or "<IPv6>/128" for an address literal; none for a host name.
std::optional<QString> hostCidr(const QString &host);
