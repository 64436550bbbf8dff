/*
 * Checks that the real SettingsStore's openTopUp leaves the router with the operations list and
 * the payment page on top, starting from several page stacks. The fixture builds a router over a
 * small route tree, attaches it to the fixture's navigation and makes a store on the fixture's
 * service locator. The store is reset before the base TearDown so that it goes before the services
 * it was made from. Each case opens its stack, selects the account entry, taps top-up and compares
 * the router's page locations.
 */
#include <gtest/gtest.h>

#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace storetest {
namespace {

RouteNode page(const char *path, std::vector<RouteNode> children = {}) {
    return RouteNode::route(QString::fromLatin1(path), QStringLiteral("Page"), std::move(children));
}

// The main shell's routes the top-up button moves between.
std::vector<RouteNode> routes() {
    std::vector<RouteNode> nodes;
    nodes.push_back(page("/home"));
    // Nesting gives full paths such as /account/change_password, which is the form the cases and
    // stack() use.
    nodes.push_back(page("/account", {page("/change_password")}));
    nodes.push_back(page("/operations", {page("/payment", {page("/paymentMethods")})}));
    return nodes;
}

class OpenTopUpTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        router = std::make_unique<Router>(routes(), [] { return true; });
        navigation().setRouter(router.get());
        store = std::make_unique<SettingsStore>(SettingsStore::Services::from(serviceLocator()));
    }
    void TearDown() override {
        store.reset();
        StoreTest::TearDown();
    }

    QStringList stack() const {
        QStringList locations;
        for (const Router::Page &p : router->pages()) locations << p.location;
        return locations;
    }

    std::unique_ptr<Router> router;
    std::unique_ptr<SettingsStore> store;
};

TEST_F(OpenTopUpTest, TheTopUpPageOpensOverTheOperationsListFromWhereverTheProfileLeftThePageArea) {
    const struct {
        const char *name;
        QStringList opened;  // navigations before the tap: the first a go, the others pushes
        QStringList expected;
    } cases[] = {
        {"operations", {"/operations"}, {"/operations", "/operations/payment"}},
        {"payment", {"/operations", "/operations/payment"}, {"/operations", "/operations/payment"}},
        {"paymentMethods",
         {"/operations/payment/paymentMethods"},
         {"/operations", "/operations/payment", "/operations/payment/paymentMethods"}},
        {"account", {"/home", "/account"}, {"/operations", "/operations/payment"}},
        {"changePassword", {"/home", "/account", "/account/change_password"}, {"/operations", "/operations/payment"}},
    };
    // All cases share one router and one store, and each begins with a go to its first location.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        navigation().go(c.opened.first());
        for (const QString &location : c.opened.mid(1)) navigation().push(location);
        store->openSelectedPersonalBlocks(PersonalDesktopSettings::account);
        store->openTopUp();
        // From /home then /account, the expected stack is /operations then /operations/payment,
        // with the account pages gone. From /operations/payment/paymentMethods, the deeper page
        // stays on top of the two.
        EXPECT_EQ(stack(), c.expected);
        // A top-up also clears the selected personal entry, which was set to account just before.
        EXPECT_EQ(store->selectedPersonalBlock(), std::nullopt);
    }
}

}  // namespace
}  // namespace storetest
