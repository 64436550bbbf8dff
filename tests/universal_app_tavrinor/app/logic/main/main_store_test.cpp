/*
 * Tests MainStore against the service locator's fakes. Each test builds the store from the located
 * services, with the billing hook swapped for one the test controls, then checks what init,
 * switchTab, a language change and MainService updates make the store do. The billing hook writes
 * "loadData" into the shared events list and waits on the fixture's holds before it throws, so a
 * test can look at the other loads while billing is still running. Fake repositories record their
 * calls as strings, and the callsOf helpers filter those by operation prefix so the tests can
 * count fetches.
 */
#include "universal_app_tavrinor/app/logic/main/main_store.h"

#include <gtest/gtest.h>

#include <QCoroSignal>
#include <stdexcept>

#include "domain/fakes/fake_repositories.h"
#include "recording_billing_hook.h"
#include "recording_router.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"

namespace storetest {
namespace {

// The billing feature whose loadData waits while the test holds "loadData"
// and then fails.
class FailingBillingHook : public apptest::RecordingBillingHook {
public:
    FailingBillingHook(QStringList &events, Holds &holds) : RecordingBillingHook(events), m_holds(holds) {}
    // Records the call first, so "loadData" is in events as soon as loading starts. It then waits
    // at the "loadData" hold and throws only after the test releases it, so the billing failure
    // always comes after the other loads have run.
    QCoro::Task<void> loadData() override {
        auto recording = RecordingBillingHook::loadData();
        co_await std::move(recording);
        auto held = m_holds.pass(QStringLiteral("loadData"));
        co_await std::move(held);
        throw std::runtime_error("billing is down");
    }

private:
    // A reference to the fixture's holds, which the fixture owns and which outlives this hook.
    Holds &m_holds;
};

class MainStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The router knows three paths; navigation by switchTab shows up in router->location().
        router =
            std::make_unique<apptest::RecordingRouter>(navigation(), QStringList{"/splash", "/home", "/subsriptions"});
        locale();  // its start-up reading of the language settles first
        settle();
    }
    void TearDown() override {
        // Resets the store before the base fixture's teardown runs, so the store is gone before
        // that teardown starts.
        store.reset();
        StoreTest::TearDown();
    }

    MainStore &makeStore() {
        // Services come from the locator, but billingHook is overridden so every store in these
        // tests uses the failing hook.
        MainStore::Services services = MainStore::Services::from(serviceLocator());
        services.billingHook = billing;
        store = std::make_unique<MainStore>(services);
        return *store;
    }
    std::shared_ptr<LocaleService> locale() { return get<LocaleService>(); }
    // Casts the located interface to its fake type and keeps, in recorded order, the calls that
    // begin with operation. The dynamic_cast on a reference throws std::bad_cast if the locator
    // holds a different type.
    template <typename Fake, typename Interface>
    QStringList callsOf(const QString &operation) {
        QStringList found;
        for (const QString &call : dynamic_cast<Fake &>(*get<Interface>()).calls)
            if (call.startsWith(operation)) found.append(call);
        return found;
    }
    QStringList ordersCalls() { return callsOf<DomainFakes::FakeOrdersRepository, OrdersRepository>("fetchOrders"); }
    QStringList userCalls() { return callsOf<DomainFakes::FakeSettingsRepository, SettingsRepository>("fetchUser"); }
    QStringList remoteProxyCalls() { return callsOf<DomainFakes::FakeProxyRepository, ProxyRepository>("fetchProxy"); }
    QStringList faqCalls() { return callsOf<DomainFakes::FakeSettingsRepository, SettingsRepository>("fetchFAQ"); }
    QStringList contentCalls() {
        return callsOf<DomainFakes::FakeDirectoryRepository, DirectoryRepository>("fetchContent");
    }

    QStringList events;
    // Declared after events, so the events list is already constructed when the hook receives a
    // reference to it.
    std::shared_ptr<FailingBillingHook> billing = std::make_shared<FailingBillingHook>(events, holds);
    std::unique_ptr<apptest::RecordingRouter> router;
    std::unique_ptr<MainStore> store;
};

// Even with root name 2 set beforehand, init for a guest leaves the tab index at 0 and the route
// at "/". Orders, user, remote proxy and billing loads do not run.
TEST_F(MainStoreTest, AGuestLoadsOnlyItsOwnProxies) {
    test::await(get<SessionService>()->enterGuestMode());
    get<MainService>()->updateRootName(2);
    MainStore &s = makeStore();
    test::await(s.init());
    EXPECT_EQ(s.indexNavBar(), 0);
    EXPECT_EQ(s.routeOpenName(), "/");
    EXPECT_TRUE(ordersCalls().isEmpty());
    EXPECT_TRUE(userCalls().isEmpty());
    EXPECT_TRUE(remoteProxyCalls().isEmpty());
    EXPECT_TRUE(events.isEmpty()) << "no billing data";
}

TEST_F(MainStoreTest, ASignedInUserLoadsFourThingsTogetherAndOneFailureStopsNone) {
    test::await(get<SessionService>()->setAuthenticated());
    MainStore &s = makeStore();
    // Holding "loadData" before init pauses billing, so the coroutine below cannot finish until
    // the hold is released.
    holds.hold("loadData");
    bool done = false;
    // The store and the flag are passed as coroutine parameters rather than lambda captures. The
    // coroutine frame keeps its parameters, while the lambda object is destroyed right after this
    // call.
    auto initialising = [](MainStore &store, bool &done) -> QCoro::Task<void> {
        auto running = store.init();
        co_await std::move(running);
        done = true;
    }(s, done);
    // All four have started before any of them ended.
    EXPECT_EQ(events, QStringList{"loadData"});
    // One orders fetch, one user fetch and a proxy service that is still initialising show that
    // all of these started while billing was held.
    EXPECT_EQ(ordersCalls().size(), 1);
    EXPECT_EQ(userCalls().size(), 1);
    EXPECT_TRUE(get<ProxyService>()->isInitialising());
    // Lets every load except the held billing one run to completion.
    settle();
    EXPECT_FALSE(done) << "the billing data is still loading";
    holds.release("loadData");
    // done becoming true shows that init finished without passing on the billing hook's exception.
    test::await(std::move(initialising));
    EXPECT_TRUE(done);
    EXPECT_FALSE(remoteProxyCalls().isEmpty());
    EXPECT_FALSE(get<ProxyService>()->isInitialising());
    EXPECT_FALSE(get<OrdersService>()->isInitOrder()) << "the orders' failed page still ended their load";
}

TEST_F(MainStoreTest, SwitchTabSelectsTheTabAndShowsThePath) {
    MainStore &s = makeStore();
    // Selects index 1, clears routeOpenName and sends the router to the given path.
    s.switchTab(1, QStringLiteral("/subsriptions"));
    EXPECT_EQ(s.indexNavBar(), 1);
    EXPECT_EQ(s.routeOpenName(), QString());
    EXPECT_EQ(router->location(), "/subsriptions");
}

TEST_F(MainStoreTest, ALanguageChangeReloadsTheReferenceTextsOnce) {
    get<DirectoryService>();  // its own start-up loads come first
    settle();
    // Snapshots of the calls made so far, so later checks compare only the calls made after this
    // point.
    const QStringList faqBefore = faqCalls();
    const QStringList contentBefore = contentCalls();
    MainStore &s = makeStore();
    settle();
    EXPECT_EQ(faqCalls(), faqBefore) << "none at creation";
    EXPECT_EQ(contentCalls(), contentBefore);

    // Picks whichever language is not current so that the change really happens; code is the text
    // expected inside the new requests.
    const LocaleEnum other = locale()->selectedLanguage() == LocaleEnum::en ? LocaleEnum::ru : LocaleEnum::en;
    const QString code = other == LocaleEnum::en ? "en" : "ru";
    test::await(locale()->changeLocalization(other));
    settle();
    // mid(size before) keeps only the new calls. There is exactly one FAQ reload, and content is
    // fetched as agreement and then policy, both in the new language.
    EXPECT_EQ(faqCalls().mid(faqBefore.size()).size(), 1);
    EXPECT_TRUE(faqCalls().last().contains(code));
    EXPECT_EQ(contentCalls().mid(contentBefore.size()),
              (QStringList{"fetchContent agreement " + code, "fetchContent policy " + code}));

    // After dispose, switching the language back must not add any FAQ fetch.
    s.dispose();
    test::await(locale()->changeLocalization(other == LocaleEnum::en ? LocaleEnum::ru : LocaleEnum::en));
    settle();
    EXPECT_EQ(faqCalls().mid(faqBefore.size()).size(), 1) << "a disposed store reloads nothing";
}

TEST_F(MainStoreTest, MirrorsTheMainService) {
    MainStore &s = makeStore();
    // The store follows MainService directly: updateRootName(3) shows as tab index 3, and
    // resetNavigation brings back index 0 and route "/".
    get<MainService>()->updateRootName(3);
    EXPECT_EQ(s.indexNavBar(), 3);
    get<MainService>()->resetNavigation();
    EXPECT_EQ(s.indexNavBar(), 0);
    EXPECT_EQ(s.routeOpenName(), "/");
    EXPECT_EQ(s.isAuth(), get<MainService>()->isAuth());
}

}  // namespace
}  // namespace storetest
