#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// One element of the "/orders" array. Every field is optional; "received" is
// read (it must be a boolean) but not carried into the entity.
struct OrderData {
    std::optional<qint64> id{};
    std::optional<QString> createDate{};
    std::optional<qint64> ipType{};
    std::optional<qint64> ipVersion{};
    std::optional<QString> countryId{};
    std::optional<qint64> proxyCount{};
    std::optional<QString> earliestDateEnd{};
    std::optional<bool> received{};

    TAVRINOR_RECORD(OrderData, id, createDate, ipType, ipVersion, countryId, proxyCount, earliestDateEnd, received)
    TAVRINOR_JSON_KEYS(OrderData, "id", "create_date", "ip_type", "ip_version", "country_id", "proxy_count",
                       "earliest_date_end", "received")
};
