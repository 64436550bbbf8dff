#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// A proxy the user entered by hand, as stored. Dates are kept to the
// millisecond and read back in local time.
struct LocalProxyLocal {
    qint64 id = 0;  // assigned by the database; 0 for a row not stored yet
    QString name;
    QString host;
    qint64 port = 0;
    QString protocol;              // stored name of a TypeProxyEnum value
    QString authenticationMethod;  // stored name of a LocalProxyAuthenticationMethod value
    QString username;
    QString secretId;
    QString publicIp;
    QString countryCode;
    QDateTime createdAt;
    QDateTime updatedAt;

    friend bool operator==(const LocalProxyLocal &, const LocalProxyLocal &) = default;
};
