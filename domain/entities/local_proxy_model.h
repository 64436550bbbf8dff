#pragma once

#include <QString>
#include <QtGlobal>

#include "shared/enum_traits.h"
#include "shared/enums/type_proxy_enum.h"
#include "shared/record.h"

// How a local proxy authenticates. Only ipAddress needs no password.
TAVRINOR_ENUM(LocalProxyAuthenticationMethod, ipAddress, credentials, basicHttp, activeDirectory)

// Which kind of proxy is selected: a bought one from the backend or a local one.
TAVRINOR_ENUM(SelectedProxySource, remote, local)

// A proxy the user entered by hand. Its password is never part of the model:
// it lives in the encrypted preference store under `secretId`.
struct LocalProxyModel {
    qint64 localId = 0;  // database row id; 0 until stored
    QString name{};
    QString host{};
    qint64 port = 0;
    TypeProxyEnum protocol = TypeProxyEnum::http;
    LocalProxyAuthenticationMethod authenticationMethod = LocalProxyAuthenticationMethod::credentials;
    QString username{};  // empty for ipAddress
    QString secretId{};  // secretIdFor(localId), or empty when no password is stored
    QString publicIp{};  // exit address last seen through the proxy; empty until checked
    QString countryCode{};
    QString createdAt{};  // ISO 8601 local date-time without zone
    QString updatedAt{};

    TAVRINOR_RECORD(LocalProxyModel, localId, name, host, port, protocol, authenticationMethod, username, secretId,
                    publicIp, countryCode, createdAt, updatedAt)

    bool needsPassword() const { return authenticationMethod != LocalProxyAuthenticationMethod::ipAddress; }
    QString trafficKey() const { return trafficKeyFor(localId); }

    // Key of a local proxy's password in the encrypted store: "TavrinorLocalProxySecret:<id>".
    static QString secretIdFor(qint64 localId) {
        return QStringLiteral("TavrinorLocalProxySecret:") + QString::number(localId);
    }
    // Traffic key of a local proxy: "guest:<id>".
    static QString trafficKeyFor(qint64 localId) { return QStringLiteral("guest:") + QString::number(localId); }
};

// Stored names read back exactly (case-sensitive), with each value's fallback
// for unknown text.
inline LocalProxyAuthenticationMethod localProxyAuthenticationMethodFromStoredName(const QString &stored) {
    return enumFromName(stored, LocalProxyAuthenticationMethod::credentials);
}
inline SelectedProxySource selectedProxySourceFromStoredName(const QString &stored) {
    return enumFromName(stored, SelectedProxySource::remote);
}
inline TypeProxyEnum localProxyProtocolFromStoredName(const QString &stored) {
    return enumFromName(stored, TypeProxyEnum::http);
}
