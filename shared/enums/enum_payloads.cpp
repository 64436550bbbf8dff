// Payload tables of the shared enumerations, in index order.
#include <array>

#include "shared/enums/ip_type.h"
#include "shared/enums/ip_version.h"
#include "shared/enums/status_proxy.h"
#include "shared/enums/subscription_type.h"
#include "shared/enums/support_department_type.h"
#include "shared/enums/tags_color.h"
#include "shared/enums/type_proxy_enum.h"

namespace {
// Returns the payload row at the value's index; std::array::at throws std::out_of_range for an
// index past the table, so a value added to an enumeration without a row here fails loudly.
template <typename Payload, std::size_t N, typename E>
const Payload &row(const std::array<Payload, N> &table, E value) {
    return table.at(static_cast<std::size_t>(value));
}
}  // namespace

const TypeProxyEnumPayload &payload(TypeProxyEnum value) {
    // Rows follow the declaration order http, socks, shadowsocks, vless, none.
    static const std::array<TypeProxyEnumPayload, 5> table{{
        {QStringLiteral("HTTP")},
        {QStringLiteral("SOCKS5")},
        {QStringLiteral("Shadowsocks")},
        {QStringLiteral("VLESS")},
        {QStringLiteral("Not selected")},
    }};
    return row(table, value);
}

// Every value other than dedicated gives 2.
qint64 toInt(IpType value) { return value == IpType::dedicated ? 1 : 2; }

std::optional<IpType> ipTypeFromCode(qint64 code) {
    // Scans values in index order for a matching code; a code such as 3 matches nothing and gives
    // no value.
    return enumWhere<IpType>([code](IpType v) { return toInt(v) == code; });
}

// Every value other than four gives 6.
qint64 toInt(IpVersion value) { return value == IpVersion::four ? 4 : 6; }

std::optional<IpVersion> ipVersionFromCode(qint64 code) {
    return enumWhere<IpVersion>([code](IpVersion v) { return toInt(v) == code; });
}

const StatusProxyPayload &payload(StatusProxy value) {
    // Backend status texts, in StatusProxy's index order active, expired, inactive, deleted.
    static const std::array<StatusProxyPayload, 4> table{{
        {QStringLiteral("active")},
        {QStringLiteral("expired")},
        {QStringLiteral("inactive")},
        {QStringLiteral("deleted")},
    }};
    return row(table, value);
}

std::optional<StatusProxy> statusProxyFromStatus(const QString &status) {
    // QString equality is case-sensitive, so "Active" matches no status.
    return enumWhere<StatusProxy>([&](StatusProxy v) { return payload(v).status == status; });
}

const TagsColorPayload &payload(TagsColor value) {
    static const std::array<TagsColorPayload, 4> table{{
        {QStringLiteral("green")},
        {QStringLiteral("blue")},
        {QStringLiteral("red")},
        {QStringLiteral("orange")},
    }};
    return row(table, value);
}

std::optional<TagsColor> tagsColorFromColor(const QString &color) {
    // Unknown colour text gives no value rather than a default.
    return enumWhere<TagsColor>([&](TagsColor v) { return payload(v).color == color; });
}

const SupportDepartmentTypePayload &payload(SupportDepartmentType value) {
    // Each department's id is its index plus one: support is 1 and individualServers is 5.
    static const std::array<SupportDepartmentTypePayload, 5> table{{{1}, {2}, {3}, {4}, {5}}};
    return row(table, value);
}

std::optional<SupportDepartmentType> supportDepartmentTypeFromId(qint64 id) {
    // An id of 0 or above 5 matches no department.
    return enumWhere<SupportDepartmentType>([id](SupportDepartmentType v) { return payload(v).id == id; });
}

const SubscriptionTypePayload &payload(SubscriptionType value) {
    // ipv6 is dedicated; mtproxy has neither an IP type nor an IP version.
    static const std::array<SubscriptionTypePayload, 4> table{{
        {QStringLiteral("ipv4"), QStringLiteral("IPv4 Shared"), QStringLiteral("IPv4"), QStringLiteral("shared_ipv4"),
         IpType::shared, IpVersion::four},
        {QStringLiteral("ipv4vip"), QStringLiteral("IPv4 Индивидуальные"), QStringLiteral("IPv4VIP"),
         QStringLiteral("dedicated_ipv4"), IpType::dedicated, IpVersion::four},
        {QStringLiteral("ipv6"), QStringLiteral("IPv6 / 32"), QStringLiteral("IPv6"), QStringLiteral("ipv6"),
         IpType::dedicated, IpVersion::six},
        {QStringLiteral("mtproxy"), QStringLiteral("Telegram Прокси"), QStringLiteral("MTProto"),
         QStringLiteral("mtproxy"), std::nullopt, std::nullopt},
    }};
    return row(table, value);
}

std::optional<SubscriptionType> subscriptionTypeFromKey(const QString &key) {
    // Matches on the key, the first field of each row, so "ipv4vip" gives
    // SubscriptionType::ipv4vip.
    return enumWhere<SubscriptionType>([&](SubscriptionType v) { return payload(v).key == key; });
}
