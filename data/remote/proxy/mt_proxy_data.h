/*
 * Declares the transfer record for one MTProto proxy, filled from JSON by the TAVRINOR_RECORD and
 * TAVRINOR_JSON_KEYS macros and turned into an entity by MtProxyDataMapper.
 */
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "data/network/mappers/transfer_record.h"
#include "data/remote/settings/tags_data.h"

// One element of the "/mtproxies" array; every field is optional. The text
// form shows the secret: never log it.
struct MtProxyData {
    std::optional<qint64> id{};
    std::optional<QString> ip{};
    std::optional<qint64> port{};
    std::optional<QString> secret{};
    std::optional<QString> url{};
    std::optional<QString> countryId{};
    std::optional<qint64> orderId{};
    // An integer, not a flag; the mapper passes it through unchanged.
    std::optional<qint64> autoRenewal{};
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
    std::optional<QString> suspendedTill{};
    std::optional<QString> comment{};
    // Each element is a TagsData; the mapper converts the list with TagsDataMapper::toModels.
    std::optional<QList<TagsData>> tags{};

    // Both macro lists name the same thirteen members in the same order; keep them in step when a
    // field is added.
    TAVRINOR_RECORD(MtProxyData, id, ip, port, secret, url, countryId, orderId, autoRenewal, startDate, endDate,
                    suspendedTill, comment, tags)
    TAVRINOR_JSON_KEYS(MtProxyData, "id", "ip", "port", "secret", "url", "country_id", "order_id", "auto_renewal",
                       "start_date", "end_date", "suspended_till", "comment", "tags")
};
