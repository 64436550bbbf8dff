#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/network/mappers/transfer_record.h"
#include "data/remote/settings/access_ip_data.h"
#include "data/remote/settings/tags_data.h"

// A flag as the backend sends it: a boolean as itself; a number is true
// unless it is 0; a text, trimmed and lower-cased, "true"/"1" or
// "false"/"0". Nothing for null, any other text and any other type.
std::optional<bool> jsonToBool(const nlohmann::ordered_json &value);

// One element of the "/proxies" array. Every field is optional; the mapper
// puts the entity's default in place of a missing one. The text form shows
// the password: never log it.
struct ProxyData {
    std::optional<qint64> id{};
    std::optional<QString> ip{};
    std::optional<QString> internalIp{};
    std::optional<QString> countryId{};
    std::optional<qint64> ipType{};
    std::optional<qint64> ipVersion{};
    std::optional<qint64> portHttp{};
    std::optional<qint64> portSocks5{};
    std::optional<QString> username{};
    std::optional<QString> password{};
    std::optional<qint64> orderId{};
    std::optional<QString> city{};
    std::optional<qint64> autoRenewal{};
    std::optional<QString> dateStart{};
    std::optional<QString> dateEnd{};
    std::optional<QString> suspendedTill{};
    std::optional<QList<TagsData>> tags{};
    std::optional<QList<AccessIpData>> accessIps{};
    std::optional<QString> comment{};
    std::optional<bool> vlessEnabled{};
    std::optional<bool> shadowsocksEnabled{};

    TAVRINOR_RECORD(ProxyData, id, ip, internalIp, countryId, ipType, ipVersion, portHttp, portSocks5, username,
                    password, orderId, city, autoRenewal, dateStart, dateEnd, suspendedTill, tags, accessIps, comment,
                    vlessEnabled, shadowsocksEnabled)

    static constexpr std::array jsonKeys{"id",
                                         "ip",
                                         "internal_ip",
                                         "country_id",
                                         "ip_type",
                                         "ip_version",
                                         "port_http",
                                         "port_socks5",
                                         "username",
                                         "password",
                                         "order_id",
                                         "city",
                                         "auto_renewal",
                                         "date_start",
                                         "date_end",
                                         "suspended_till",
                                         "tags",
                                         "access_ips",
                                         "comment",
                                         "vless_enabled",
                                         "shadowsocks_enabled"};

    // The common transfer-record rules (JsonTypeError for a member of the
    // wrong JSON type, "tags" and "access_ips" included), except that the two
    // flags are read with jsonToBool and never fail.
    static ProxyData fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const { return TransferRecord::write(*this); }
};
