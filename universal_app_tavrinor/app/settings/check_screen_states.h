#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QAbstractItemModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "domain/entities/proxy_check_result_model.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"

class ProxyStore;
class SettingsStore;
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/proxy/proxy_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/settings/settings_store.h")

// What the proxy check page does, owned by the page (created in its QML):
// Send takes the focus from the list field, parses it, and when anything
// was parsed runs the settings store's check, then opens the results with
// {"withState": true} if the page still exists. A Send while a check runs
// does nothing. The page's pop empties the field.
class CheckProxyScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SettingsStore *store READ store WRITE setStore NOTIFY storeChanged)
public:
    explicit CheckProxyScreenState(QObject *parent = nullptr) : QObject(parent) {}

    SettingsStore *store() const;
    void setStore(SettingsStore *store);

    Q_INVOKABLE void send();
    QCoro::Task<void> sendProxies();
    Q_INVOKABLE void popped();

signals:
    void storeChanged();

private:
    QPointer<SettingsStore> m_store;
};

// What the speed test page reads and does, owned by the page: the proxy
// store's bought proxies, their loading and the ticks, the test's flag; a
// row's tap ticks or unticks it; start measures the ticked proxies (a copy:
// ticks changed during the test leave it alone) and opens the results if
// the page still exists; a start while a test runs does nothing. Leaving the
// page (a pop or a tab switch, which both discard it) empties the ticks, so
// the bulk page never inherits them. A test hands the page a fake of it.
class CheckSpeedScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SettingsStore *settingsStore READ settingsStore WRITE setSettingsStore NOTIFY storesChanged)
    Q_PROPERTY(ProxyStore *proxyStore READ proxyStore WRITE setProxyStore NOTIFY storesChanged)
    Q_PROPERTY(bool isInitProxy READ isInitProxy NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *proxyList READ proxyList NOTIFY changed)
    Q_PROPERTY(QVariantList selectedProxyIds READ selectedProxyIds NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
public:
    explicit CheckSpeedScreenState(QObject *parent = nullptr) : QObject(parent) {}
    ~CheckSpeedScreenState() override;

    SettingsStore *settingsStore() const;
    void setSettingsStore(SettingsStore *store);
    ProxyStore *proxyStore() const;
    void setProxyStore(ProxyStore *store);

    virtual bool isInitProxy() const;
    virtual QAbstractItemModel *proxyList() const;
    virtual QVariantList selectedProxyIds() const;
    int selectedCount() const { return int(selectedProxyIds().size()); }
    virtual bool isLoading() const;

    Q_INVOKABLE virtual void toggle(qint64 proxyId);
    Q_INVOKABLE virtual void start();
    QCoro::Task<void> measure();

signals:
    void storesChanged();
    void changed();

private:
    void follow();

    QPointer<SettingsStore> m_settingsStore;
    QPointer<ProxyStore> m_proxyStore;
    QList<QMetaObject::Connection> m_connections;
};

// The proxy check results page's lists: the valid and the invalid results
// taken once, when the store is given, in the order of all results; "all"
// is the store's own list. `filter` is a StateResultCheckProxy index (valid,
// all, invalid); `shown` is the list of that filter.
class ResultCheckProxyState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SettingsStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(int validCount READ validCount NOTIFY storeChanged)
    Q_PROPERTY(int invalidCount READ invalidCount NOTIFY storeChanged)
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(ListModelBase *shown READ shown NOTIFY filterChanged)
public:
    explicit ResultCheckProxyState(QObject *parent = nullptr);

    SettingsStore *store() const;
    void setStore(SettingsStore *store);
    int validCount() const { return int(m_valid.size()); }
    int invalidCount() const { return int(m_invalid.size()); }
    int filter() const { return m_filter; }
    void setFilter(int filter);
    ListModelBase *shown();

signals:
    void storeChanged();
    void filterChanged();

private:
    QPointer<SettingsStore> m_store;
    ListModel<ProxyCheckResultModel> m_valid;
    ListModel<ProxyCheckResultModel> m_invalid;
    int m_filter = 1;
};
