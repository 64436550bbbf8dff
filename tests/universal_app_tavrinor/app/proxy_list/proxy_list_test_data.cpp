/*
 * Lets the proxy list's QML tests put state into the running app before a page shows it. Each
 * invokable finds its service through the application root of the QML engine that created this
 * object, so it works only on an instance made by QML. Seeding bought proxies replaces the remote
 * model's items directly. Adding an own proxy and switching the session both block until their
 * coroutine finishes. The type is registered with QML at application startup.
 */
#include "proxy_list_test_data.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQml/qqml.h>

#include <QCoroTask>
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"

namespace {

// The service is looked up again on every call, through the engine that owns `owner`.
std::shared_ptr<ProxyService> proxies(const QObject *owner) {
    return AppRoot::of(qmlEngine(owner)).locator().get<ProxyService>();
}

void registerProxyListTestData() { qmlRegisterType<ProxyListTestData>("TavrinorTest", 1, 0, "ProxyListTestData"); }

}  // namespace

void ProxyListTestData::seedBought(int count) {
    QList<ProxyModel> list;
    for (int i = 1; i <= count; ++i) {
        ProxyModel proxy;
        proxy.id = i;
        proxy.ip = QStringLiteral("203.0.113.%1").arg(i);
        proxy.countryId = QStringLiteral("DE");
        proxy.portHttp = 3128;
        proxy.portSocks5 = 1090;
        // Only the first proxy has VLESS enabled, so any seeded list of two or more mixes both
        // states.
        proxy.vlessEnabled = i == 1;
        list.append(proxy);
    }
    proxies(this)->remoteProxyModel()->setItems(list);
}

double ProxyListTestData::addOwn(const QString &name) {
    LocalProxyModel own;
    own.name = name;
    own.host = QStringLiteral("198.51.100.20");
    own.port = 8080;
    own.createdAt = own.updatedAt = QStringLiteral("2026-03-01T10:00:00");
    // waitFor runs the coroutine to completion before returning. The local id is returned as a
    // double because that is the number type QML receives.
    return double(QCoro::waitFor(proxies(this)->createLocalProxy(own, QStringLiteral("local-Secret-3"))).localId);
}

void ProxyListTestData::setGuest(bool guest) {
    const auto session = AppRoot::of(qmlEngine(this)).locator().get<SessionService>();
    // Either branch is awaited synchronously, so the session has changed by the time QML
    // continues.
    QCoro::waitFor(guest ? session->enterGuestMode() : session->setAuthenticated());
}

Q_COREAPP_STARTUP_FUNCTION(registerProxyListTestData)
