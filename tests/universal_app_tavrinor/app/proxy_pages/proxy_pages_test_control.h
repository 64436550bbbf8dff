#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

class ProxyStore;
class QQmlEngine;
class SettingsStore;

// What the details pages' QML tests set up beside the application module
// (TavrinorTest.ProxyPagesControl): a settings store over the run's fakes,
// a detail proxy from a map of its fields, the fake proxy endpoints' calls
// and failures.
class ProxyPagesTestControl : public QObject {
    Q_OBJECT
public:
    explicit ProxyPagesTestControl(QQmlEngine *engine) : QObject(nullptr), m_engine(engine) {}

    Q_INVOKABLE SettingsStore *newSettingsStore();
    // {id, suspendedTill, dateEnd, autoRenewal, comment, portHttp, portSocks5,
    //  tags: [{id, value, color}], accessIps: [{id, value}]}
    Q_INVOKABLE void seedDetail(ProxyStore *store, const QVariantMap &fields);
    // Every proxy endpoint of the fakes fails (true) or answers (false).
    Q_INVOKABLE void failProxyEndpoints(bool fail);
    Q_INVOKABLE QStringList proxyCalls() const;
    // The settings endpoints' calls (the proxy check's among them).
    Q_INVOKABLE QStringList settingsCalls() const;
    // Holds the store's check flag as a running check would.
    Q_INVOKABLE void setCheckLoading(SettingsStore *store, bool loading);

    static void registerForQml();

private:
    QQmlEngine *m_engine;
};
