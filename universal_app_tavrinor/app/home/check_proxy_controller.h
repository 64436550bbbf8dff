#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ProxyStore;
class SettingsStore;
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/proxy/proxy_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/settings/settings_store.h")

// "Check proxy" of the details page: checks the detail proxy's ports through
// the settings store and, when the check ends while its page is still shown,
// opens the results in the page area ("/check_proxy/result_check_proxy",
// without the check form's state); the details stay in the panel. The page
// creates one and tells it whether the page is shown:
//     CheckProxyController { proxyStore: ...; settingsStore: ...; pageShown: page.visible }
// A page left or destroyed mid-check navigates nowhere.
class CheckProxyController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProxyStore *proxyStore READ proxyStore WRITE setProxyStore NOTIFY storesChanged)
    Q_PROPERTY(SettingsStore *settingsStore READ settingsStore WRITE setSettingsStore NOTIFY storesChanged)
    Q_PROPERTY(bool pageShown READ pageShown WRITE setPageShown NOTIFY pageShownChanged)
public:
    static constexpr const char *kResultRoute = "/check_proxy/result_check_proxy";

    explicit CheckProxyController(QObject *parent = nullptr) : QObject(parent) {}

    ProxyStore *proxyStore() const;
    void setProxyStore(ProxyStore *store);
    SettingsStore *settingsStore() const;
    void setSettingsStore(SettingsStore *store);
    bool pageShown() const { return m_pageShown; }
    void setPageShown(bool shown);

    // Nothing while a check runs or for a proxy without ports.
    Q_INVOKABLE void check();
    QCoro::Task<void> checkDetailProxy();

signals:
    void storesChanged();
    void pageShownChanged();

private:
    QPointer<ProxyStore> m_proxyStore;
    QPointer<SettingsStore> m_settingsStore;
    bool m_pageShown = true;
};
