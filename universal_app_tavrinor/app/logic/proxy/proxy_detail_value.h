#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "domain/entities/access_ip_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/tags_model.h"

// The proxy of the details and notes pages as QML reads it
// (`store.detailProxy.dateEnd`): every field the pages show, the password
// included (the user's own, shown in clear). Tags and allowed IPs are chips
// as QML holds them: {id, value, color} with the colour's backend name, and
// {id, name, value}. Enumerations are their indices.
struct ProxyDetailValue {
    Q_GADGET
    QML_VALUE_TYPE(proxyDetail)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(qint64 orderId MEMBER orderId)
    Q_PROPERTY(QString ip MEMBER ip)
    Q_PROPERTY(QString internalIp MEMBER internalIp)
    Q_PROPERTY(QString countryId MEMBER countryId)
    Q_PROPERTY(int ipType MEMBER ipType)
    Q_PROPERTY(int ipVersion MEMBER ipVersion)
    Q_PROPERTY(qint64 portHttp MEMBER portHttp)
    Q_PROPERTY(qint64 portSocks5 MEMBER portSocks5)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(qint64 autoRenewal MEMBER autoRenewal)
    Q_PROPERTY(QString dateStart MEMBER dateStart)
    Q_PROPERTY(QString dateEnd MEMBER dateEnd)
    Q_PROPERTY(QString suspendedTill MEMBER suspendedTill)
    Q_PROPERTY(QString comment MEMBER comment)
    Q_PROPERTY(int typeProtocol MEMBER typeProtocol)
    Q_PROPERTY(QVariantList tags MEMBER tags)
    Q_PROPERTY(QVariantList accessIps MEMBER accessIps)
public:
    qint64 id = 0;
    qint64 orderId = 0;
    QString ip;
    QString internalIp;
    QString countryId;
    int ipType = 0;
    int ipVersion = 0;
    qint64 portHttp = 0;
    qint64 portSocks5 = 0;
    QString username;
    QString password;
    qint64 autoRenewal = 0;
    QString dateStart;
    QString dateEnd;
    QString suspendedTill;
    QString comment;
    int typeProtocol = 0;
    QVariantList tags;
    QVariantList accessIps;

    static ProxyDetailValue of(const ProxyModel &proxy);
    friend bool operator==(const ProxyDetailValue &, const ProxyDetailValue &) = default;
};

// Chips as QML holds them, and back. A chip QML made up reads as far as it
// has the fields (an unknown colour reads as the default one).
namespace ProxyChips {
QVariantMap chipOf(const TagsModel &tag);
QVariantMap chipOf(const AccessIpModel &accessIp);
TagsModel tagOf(const QVariant &chip);
AccessIpModel accessIpOf(const QVariant &chip);
QList<TagsModel> tagsOf(const QVariantList &chips);
QList<AccessIpModel> accessIpsOf(const QVariantList &chips);
qint64 idOf(const QVariant &chip);
}  // namespace ProxyChips
