#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include "universal_app_tavrinor/app/logic/common/observable.h"

class BillingHook;
class DirectoryService;
class LocaleService;
class MainService;
class OrdersService;
class ProxyService;
class ServiceLocator;
class SessionService;
class SettingsService;

// The main shell's store: the authorisation flag, the selected tab and the
// open-route name as the main service holds them; the loading of the user's
// data when the main flow opens; the reference texts again in a newly chosen
// language. The main shell creates it at once, starts init and disposes it
// when the main flow is left.
class MainStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main shell provides the main store")
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY isAuthChanged)
    Q_PROPERTY(int indexNavBar READ indexNavBar NOTIFY indexNavBarChanged)
    Q_PROPERTY(QString routeOpenName READ routeOpenName NOTIFY routeOpenNameChanged)
public:
    struct Services {
        std::shared_ptr<MainService> mainService;
        std::shared_ptr<LocaleService> localeService;
        std::shared_ptr<DirectoryService> directoryService;
        std::shared_ptr<SessionService> sessionService;
        std::shared_ptr<ProxyService> proxyService;
        std::shared_ptr<OrdersService> ordersService;
        std::shared_ptr<SettingsService> settingsService;
        // Null when the billing feature is not in the program.
        std::shared_ptr<BillingHook> billingHook;

        // The application's services.
        static Services from(ServiceLocator &locator);
    };

    explicit MainStore(Services services, QObject *parent = nullptr);
    ~MainStore() override;

    bool isAuth() const { return m_isAuth.value(); }
    int indexNavBar() const { return m_indexNavBar.value(); }
    QString routeOpenName() const { return m_routeOpenName.value(); }

    // Selects the tab (the open-route name cleared), then shows `path`.
    Q_INVOKABLE void switchTab(int index, const QString &path);
    // The first tab; then a guest's own proxies, or for a signed-in user
    // the proxies, the orders, the settings data and the billing data loaded
    // together. Ends when every load has ended; one that fails or throws
    // does not stop the others.
    QCoro::Task<void> init();
    // Ends the mirroring and the reloading on a language change.
    void dispose();
    bool isDisposed() const { return m_disposed; }

signals:
    void isAuthChanged();
    void indexNavBarChanged();
    void routeOpenNameChanged();

private:
    // The FAQ, the agreement and the policy in the language now in effect,
    // when it is not the one they were last asked in.
    void onLocaleChanged();

    Services m_services;
    QString m_language;  // the language the reference texts were last asked in
    bool m_disposed = false;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(MainStore, bool, m_isAuth, false, &MainStore::isAuthChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isAuth);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(MainStore, int, m_indexNavBar, 0, &MainStore::indexNavBarChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_indexNavBar);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(MainStore, QString, m_routeOpenName, QStringLiteral("/"),
                                         &MainStore::routeOpenNameChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_routeOpenName);
};
