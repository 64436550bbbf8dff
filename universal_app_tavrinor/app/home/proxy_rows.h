#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "universal_app_tavrinor/app/home/proxy_row_rules.h"

class AppLocalizations;
class ProxyService;
class ServiceLocator;
class Tr;

// What the proxy rows and summaries ask of C++ from QML besides their roles
// (ProxyRowsModel): the labels of one proxy's values and the MTProto row's
// two actions.
class ProxyRows : public QObject {
    Q_OBJECT
public:
    // The run's services and texts (AppRoot builds the run's one); without
    // them English texts, no traffic and no actions.
    ProxyRows(ServiceLocator *locator, Tr *tr, QObject *parent = nullptr);

    // The badges as of now, in the current language.
    Q_INVOKABLE ProxyRowRules::TimeBadge remoteBadge(const QString &dateEnd) const;
    Q_INVOKABLE ProxyRowRules::TimeBadge mtProxyBadge(const QString &endDate) const;
    // The roles' names of IpType and IpVersion ("shared", "six").
    Q_INVOKABLE static QString typeLabel(const QString &ipType, const QString &ipVersion);
    // A protocol's stored name ("socks") as its display text ("SOCKS5").
    Q_INVOKABLE static QString protocolLabel(const QString &protocol);
    Q_INVOKABLE static QString traffic(double bytes);
    // The MTProto proxy's link (which holds its secret, so it never becomes a
    // role): copied with a confirmation, or handed to the system's handler
    // when it is a link the application opens.
    Q_INVOKABLE void copyMtProxyUrl(double proxyId) const;
    Q_INVOKABLE void openMtProxyUrl(double proxyId) const;

private:
    QString mtProxyUrl(qint64 proxyId) const;
    const AppLocalizations &texts() const;

    ServiceLocator *m_locator;
    QPointer<Tr> m_tr;
    QPointer<ProxyService> m_proxyService;
};
