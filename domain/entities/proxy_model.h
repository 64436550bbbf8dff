#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "domain/entities/access_ip_model.h"
#include "domain/entities/tags_model.h"
#include "shared/enums/ip_type.h"
#include "shared/enums/ip_version.h"
#include "shared/enums/type_proxy_enum.h"
#include "shared/record.h"

// One proxy the user bought. The empty instance stands for "no proxy".
// The text form shows the password: never log it.
struct ProxyModel {
    qint64 id = 0;
    QString ip{};
    QString internalIp{};  // when set, shown and checked instead of ip; for IPv6 the address connections use
    QString countryId{};   // CountryModel::code
    IpType ipType = IpType::dedicated;
    IpVersion ipVersion = IpVersion::four;
    qint64 portHttp = 0;    // 0 when none
    qint64 portSocks5 = 0;  // 0 when none
    QString username{};
    QString password{};
    bool vlessEnabled = false;
    bool shadowsocksEnabled = false;
    qint64 orderId = 0;
    QString city{};
    qint64 autoRenewal = 0;  // period in days; 0 = off
    QString dateStart{};
    QString dateEnd{};
    QString suspendedTill{};
    QList<TagsModel> tags{};
    QList<AccessIpModel> accessIps{};
    TypeProxyEnum typeProtocol = TypeProxyEnum::none;  // chosen on this computer, never from the backend
    QString comment{};

    TAVRINOR_RECORD(ProxyModel, id, ip, internalIp, countryId, ipType, ipVersion, portHttp, portSocks5, username,
                    password, vlessEnabled, shadowsocksEnabled, orderId, city, autoRenewal, dateStart, dateEnd,
                    suspendedTill, tags, accessIps, typeProtocol, comment)

    // The fields to replace in copyWith; absent ones keep their value.
    struct Changes {
        std::optional<qint64> id{};
        std::optional<QString> ip{};
        std::optional<QString> internalIp{};
        std::optional<QString> countryId{};
        std::optional<IpType> ipType{};
        std::optional<IpVersion> ipVersion{};
        std::optional<qint64> portHttp{};
        std::optional<qint64> portSocks5{};
        std::optional<QString> username{};
        std::optional<QString> password{};
        std::optional<bool> vlessEnabled{};
        std::optional<bool> shadowsocksEnabled{};
        std::optional<qint64> orderId{};
        std::optional<QString> city{};
        std::optional<qint64> autoRenewal{};
        std::optional<QString> dateStart{};
        std::optional<QString> dateEnd{};
        std::optional<QString> suspendedTill{};
        std::optional<QList<TagsModel>> tags{};
        std::optional<QList<AccessIpModel>> accessIps{};
        std::optional<TypeProxyEnum> typeProtocol{};
        std::optional<QString> comment{};

        TAVRINOR_CHANGES(id, ip, internalIp, countryId, ipType, ipVersion, portHttp, portSocks5, username, password,
                         vlessEnabled, shadowsocksEnabled, orderId, city, autoRenewal, dateStart, dateEnd,
                         suspendedTill, tags, accessIps, typeProtocol, comment)
    };
    ProxyModel copyWith(const Changes &changes) const { return Record::copyWith(*this, changes); }

    bool hasCredentials() const { return !username.isEmpty() && !password.isEmpty(); }
    bool hasHttp() const { return portHttp > 0 && hasCredentials(); }
    bool hasSocks5() const { return portSocks5 > 0 && hasCredentials(); }
    // In this order: http, socks, vless, shadowsocks.
    QList<TypeProxyEnum> availableProtocols() const {
        QList<TypeProxyEnum> protocols;
        if (hasHttp()) protocols.append(TypeProxyEnum::http);
        if (hasSocks5()) protocols.append(TypeProxyEnum::socks);
        if (vlessEnabled) protocols.append(TypeProxyEnum::vless);
        if (shadowsocksEnabled) protocols.append(TypeProxyEnum::shadowsocks);
        return protocols;
    }
};
