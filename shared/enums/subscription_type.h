#pragma once

#include <QString>
#include <optional>

#include "shared/enum_traits.h"
#include "shared/enums/ip_type.h"
#include "shared/enums/ip_version.h"

// Kind of product the user buys.
TAVRINOR_ENUM(SubscriptionType, ipv4, ipv4vip, ipv6, mtproxy)

struct SubscriptionTypePayload {
    QString key;
    QString title;                       // shown on the order screen
    QString label;                       // short name, shown as the proxy's version
    QString orderType;                   // sent as "type" in an order item
    std::optional<IpType> ipType;        // none for mtproxy
    std::optional<IpVersion> ipVersion;  // none for mtproxy
};

const SubscriptionTypePayload &payload(SubscriptionType value);
std::optional<SubscriptionType> subscriptionTypeFromKey(const QString &key);
