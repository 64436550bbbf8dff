// What the screens call, called from QML as a screen calls it: the store
// handed to a QML object, whose functions call it and read its lists.

#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>

#include "proxy_service_test_stack.h"
#include "proxy_store_fixture.h"

namespace proxystoretest {
namespace {

// Adds a QML engine and an inline QML object that holds the store in a required property, so every
// check goes through the store's invokable functions and properties as a page would use them.
class ProxyStoreScreensTest : public ProxyStoreTest {
protected:
    void SetUp() override {
        ProxyStoreTest::SetUp();
        // Before the proxy service is first built: the renewals it hands on.
        serviceLocator().unregister<ProxyRenewalHook>();
        // Registered before proxyService() first builds the service, so renewals from QML reach
        // this recorder.
        serviceLocator().registerSingleton<ProxyRenewalHook>(renewal);
    }
    std::shared_ptr<proxytest::RecordingRenewalHook> renewal = std::make_shared<proxytest::RecordingRenewalHook>();
    // A QML object holding the store, as a page holds it.
    void makeScreen() {
        // The URL only names the inline source in error messages; tick returns the ids only when
        // the list model's count equals the id array's length, so any mismatch between the two
        // shows up as an empty array.
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            QtObject {
                required property QtObject store
                function search(text) { store.setProxySearchQuery(text); return store.filteredProxyList.count }
                function tick(id) {
                    store.changeSelectedProxyById(id)
                    return store.selectedProxyList.count === store.selectedProxyIds.length ? store.selectedProxyIds : []
                }
                function pick(id) { store.selectCurrentProxyById(id) }
                function pickOwn(localId) { store.selectLocalProxyById(localId) }
                function pickProtocol(index) { store.selectProtocolIndex(index) }
                function rowProtocol(id, index) { store.selectProxyProtocolById(id, index) }
                function nextPage() { store.loadNextProxyPage() }
                function renew(id, days) { store.renewProxyById(id, days) }
                function autoRenew(id, days) { store.setAutoRenewalById(id, days) }
                function allCount() { return store.proxyList.count }
                function counts() {
                    return [store.filteredProxyList.count, store.localProxyList.count, store.mtProxyList.count]
                }
            })",
                          QUrl(QStringLiteral("screen.qml")));
        // The required store property has to be set at creation; without it creation fails and
        // screen stays null.
        screen.reset(component.createWithInitialProperties(
            {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store.data())}}));
        ASSERT_TRUE(screen) << component.errorString().toStdString();
    }
    // Untyped QML functions take and return QVariant, so each argument is wrapped as one;
    // arguments beyond the second are not passed.
    QVariant call(const char *function, QVariantList arguments = {}) {
        QVariant result;
        bool called = false;
        switch (arguments.size()) {
            case 0:
                called = QMetaObject::invokeMethod(screen.get(), function, Q_RETURN_ARG(QVariant, result));
                break;
            case 1:
                called = QMetaObject::invokeMethod(screen.get(), function, Q_RETURN_ARG(QVariant, result),
                                                   Q_ARG(QVariant, arguments[0]));
                break;
            default:
                called = QMetaObject::invokeMethod(screen.get(), function, Q_RETURN_ARG(QVariant, result),
                                                   Q_ARG(QVariant, arguments[0]), Q_ARG(QVariant, arguments[1]));
        }
        // invokeMethod returns false when no function of that name takes that many arguments.
        EXPECT_TRUE(called) << function;
        return result;
    }

    // A JS array of numbers, as numbers.
    static QList<qint64> numbers(const QVariant &array) {
        // A returned JS array comes back as a QVariant list.
        QList<qint64> found;
        for (const QVariant &value : array.toList()) found.append(value.toLongLong());
        return found;
    }

    // Declared before screen, so the screen object is destroyed first, while its engine still
    // exists.
    QQmlEngine engine;
    std::unique_ptr<QObject> screen;
};

TEST_F(ProxyStoreScreensTest, TheListsAndTheirCallsAreReachableFromQml) {
    servePages(proxies(150));
    test::await(proxyService()->fetchProxyPage(ProxyFilter().toParams(), std::nullopt, true));
    makeStore();
    makeScreen();
    EXPECT_EQ(numbers(call("counts")), (QList<qint64>{100, 0, 0}));

    EXPECT_EQ(call("search", {QStringLiteral(" 203.0.113.100 ")}).toInt(), 1);
    EXPECT_EQ(store->proxySearchQuery(), QStringLiteral(" 203.0.113.100 "));
    EXPECT_EQ(call("search", {QString()}).toInt(), 100);

    // Ticking an id twice removes it; an id that is not loaded leaves the ticks as they were.
    EXPECT_EQ(numbers(call("tick", {7})), (QList<qint64>{7}));
    EXPECT_EQ(numbers(call("tick", {9})), (QList<qint64>{7, 9}));
    EXPECT_EQ(numbers(call("tick", {7})), (QList<qint64>{9}));
    EXPECT_EQ(numbers(call("tick", {12345})), (QList<qint64>{9})) << "not loaded: nothing";

    // The next page is not awaited from QML, so the test waits for 150 rows and then for the flag
    // to clear.
    call("nextPage");
    ASSERT_TRUE(test::waitUntil([this] { return store->proxyList().size() == 150; }));
    EXPECT_EQ(numbers(call("counts")), (QList<qint64>{150, 0, 0}));
    EXPECT_TRUE(test::waitUntil([this] { return !store->isLoadingPaginationProxy(); }));

    // Id 4 sits at index 3 in the service's remote list.
    call("rowProtocol", {4, int(TypeProxyEnum::socks)});
    ASSERT_TRUE(test::waitUntil([this] {
        return proxyService()->remoteProxies()[3].typeProtocol == TypeProxyEnum::socks;
    })) << "a row's protocol is remembered";
}

TEST_F(ProxyStoreScreensTest, TheSwitchingCallsAreReachableFromQml) {
    selectRemote(proxies(3), 1);
    makeStore();
    makeScreen();
    ASSERT_EQ(store->stateProxy(), StateProxy::off);

    // While off, a pick only changes and remembers the choice.
    call("pick", {3});
    EXPECT_EQ(store->currentProxy().id, 3);
    call("pick", {99});
    EXPECT_EQ(store->currentProxy().id, 3) << "not loaded: nothing";

    // Values outside the protocol range (99, -1) leave the choice unchanged.
    call("pickProtocol", {int(TypeProxyEnum::socks)});
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::socks);
    call("pickProtocol", {99});
    call("pickProtocol", {-1});
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::socks) << "out of range: nothing";

    const LocalProxyModel own = addLocal(LocalProxyAuthenticationMethod::credentials);
    call("pick", {2});
    ASSERT_FALSE(store->usesLocalProxy());
    // Choosing an own proxy switches the store to it; its key is "local:" followed by its local
    // id.
    call("pickOwn", {own.localId});
    EXPECT_TRUE(store->usesLocalProxy());
    EXPECT_EQ(store->selectedProxyKey(), QStringLiteral("local:%1").arg(own.localId));
    EXPECT_EQ(numbers(call("counts")), (QList<qint64>{3, 1, 0}));
}

TEST_F(ProxyStoreScreensTest, OneProxyIsRenewedAndItsAutomaticRenewalSetById) {
    selectRemote(proxies(3), 1);
    makeStore();
    makeScreen();

    // These calls run without being awaited; after two arrive, a 100 ms pause gives any call for
    // the unloaded id 99 time to appear too.
    call("renew", {2, 30});
    call("autoRenew", {2, 90});
    call("renew", {99, 30});
    call("autoRenew", {99, 30});
    ASSERT_TRUE(test::waitUntil([this] { return renewal->calls.size() >= 2; }));
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(
        renewal->calls,
        (QStringList{
            R"(renewProxies {"selected_ids":[2],"filters":{},"period":30,"coupon":"string","provisional_amount":0})",
            R"(autorenewProxy 2 {"auto_renewal":90})"}))
        << "not loaded: nothing";

    // The bulk page's list: every loaded proxy, the search not applied.
    store->setProxySearchQuery(QStringLiteral("203.0.113.2"));
    // The search narrows the filtered list to id 1, yet allCount reads the full list and stays 3.
    EXPECT_EQ(call("allCount").toInt(), 3);
}

}  // namespace
}  // namespace proxystoretest
