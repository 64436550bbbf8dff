#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;
class ProxyStore;
class ServiceLocator;
class Tr;
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/proxy/proxy_store.h")

// What the details page shows of the detail proxy beyond its raw fields
// (`store.detailProxy`), worded with the texts shown at this moment: the
// version, the port and type of the protocol in use, the dates, the time
// remaining, the automatic renewal, the tags with their colours. It follows
// the proxy and the language (`changed`). `copy` puts a value on the
// clipboard and tells the user, never logging the value. It is also the
// period sheet's `source` (selectPeriod, disconnectAutoRenewal,
// periodMenuCancelled): each closes the sheet, a period or the disconnection
// then goes to the store for the detail proxy.
//     ProxyDetailView { proxyStore: page.store }
class ProxyDetailView : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(ProxyStore *proxyStore READ proxyStore WRITE setProxyStore NOTIFY changed)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(QString port READ port NOTIFY changed)
    Q_PROPERTY(QString typeText READ typeText NOTIFY changed)
    // "" when the proxy is not blocked.
    Q_PROPERTY(QString blockedUntil READ blockedUntil NOTIFY changed)
    Q_PROPERTY(QString dateStart READ dateStart NOTIFY changed)
    Q_PROPERTY(QString dateEnd READ dateEnd NOTIFY changed)
    Q_PROPERTY(QString remaining READ remaining NOTIFY changed)
    Q_PROPERTY(QString autoRenewalText READ autoRenewalText NOTIFY changed)
    Q_PROPERTY(bool autoRenewalDisabled READ autoRenewalDisabled NOTIFY changed)
    // {value, background, foreground} per tag, in list order.
    Q_PROPERTY(QVariantList tagChips READ tagChips NOTIFY changed)
public:
    explicit ProxyDetailView(QObject *parent = nullptr) : QObject(parent) {}

    ProxyStore *proxyStore() const;
    void setProxyStore(ProxyStore *store);
    QString version() const;
    QString port() const;
    QString typeText() const;
    QString blockedUntil() const;
    QString dateStart() const;
    QString dateEnd() const;
    QString remaining() const;
    QString autoRenewalText() const;
    bool autoRenewalDisabled() const;
    QVariantList tagChips() const;

    Q_INVOKABLE void copy(const QString &value) const;
    Q_INVOKABLE void selectPeriod(int days);
    Q_INVOKABLE void disconnectAutoRenewal();
    Q_INVOKABLE void periodMenuCancelled();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    const AppLocalizations &texts() const;
    ServiceLocator &locator() const;
    void closeSheet() const;

    QPointer<ProxyStore> m_proxyStore;
    QPointer<Tr> m_tr;
    ServiceLocator *m_locator = nullptr;
    QMetaObject::Connection m_storeConnection;
};
