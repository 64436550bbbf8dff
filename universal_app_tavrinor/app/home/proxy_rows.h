#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;
class ProxyService;
class ServiceLocator;
class Tr;

// What the proxy rows and summaries ask of C++ from QML: their rules
// (ProxyRowRules) over the row roles of the proxy lists ("dateEnd",
// "ipType", ...), today's traffic of a bought proxy, and the MTProto row's
// two actions. The rows read `language` and `trafficRevision` so that their
// bindings are evaluated again when the language or the traffic changes.
class ProxyRows : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(int trafficRevision READ trafficRevision NOTIFY trafficChanged)
public:
    // The run's services and texts (AppRoot builds the run's one); without
    // them English texts, no traffic and no actions.
    ProxyRows(ServiceLocator *locator, Tr *tr, QObject *parent = nullptr);

    QString language() const;
    int trafficRevision() const { return m_trafficRevision; }

    // {shown, text, expiring, textColor, background} as of now.
    Q_INVOKABLE QVariantMap remoteBadge(const QString &dateEnd) const;
    Q_INVOKABLE QVariantMap mtProxyBadge(const QString &endDate) const;
    // The roles' names of IpType and IpVersion ("shared", "six").
    Q_INVOKABLE static QString typeLabel(const QString &ipType, const QString &ipVersion);
    // A protocol's stored name ("socks") as its display text ("SOCKS5").
    Q_INVOKABLE static QString protocolLabel(const QString &protocol);
    Q_INVOKABLE static QString traffic(double bytes);
    Q_INVOKABLE static QString mtProxyCountryName(const QString &countryId, const QString &directoryName);
    // Today's downloaded bytes of a bought proxy, 0 without a figure.
    Q_INVOKABLE double todaysTraffic(double proxyId) const;
    // The MTProto proxy's link (which holds its secret, so it never becomes a
    // role): copied with a confirmation, or handed to the system's handler
    // when it is a link the application opens.
    Q_INVOKABLE void copyMtProxyUrl(double proxyId) const;
    Q_INVOKABLE void openMtProxyUrl(double proxyId) const;

signals:
    void languageChanged();
    void trafficChanged();

private:
    QString mtProxyUrl(qint64 proxyId) const;
    const AppLocalizations &texts() const;

    ServiceLocator *m_locator;
    QPointer<Tr> m_tr;
    QPointer<ProxyService> m_proxyService;
    int m_trafficRevision = 0;
};
