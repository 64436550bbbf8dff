/*
 * Saves pictures of the purchase gallery pages over the real stores. The fixture registers the
 * purchase QML types on the view's engine and builds a PurchaseTestControl on that engine. Each
 * test drives the store into one state before `take` shows a page and saves it. TearDown closes
 * every overlay and drops the stores, so a dialog or store left by one test does not reach the
 * next.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/billing/subscriptions_store.h"
#include "universal_app_tavrinor/app/logic/orders/orders_store.h"
#include "universal_app_tavrinor/app/purchase/purchase_qml_setup.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// The Buy and Orders tabs over the real stores on the scripted endpoints of
// the QML tests, one gallery page in a window.
class PurchaseScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        AppPlatformConfig::init();
        PurchaseQmlSetup setup;
        setup.qmlEngineAvailable(view.engine());
        control = std::make_unique<PurchaseTestControl>(view.engine());
        control->reset();
    }
    void TearDown() override {
        while (!navigation().overlays().isEmpty()) navigation().closeTopOverlay();
        PurchaseTestControl::dropStores();
    }

    static NavigationService &navigation() { return *serviceLocator().get<NavigationService>(); }

    // Once `mustShow` is shown, the gallery page as `picture`; with
    // `dialog`, under the insufficient-balance dialog. The glass, the
    // shadows and the flags paint over the first frames.
    void take(const QString &pageName, const QString &picture, const QString &mustShow, bool dialog = false) {
        // An ASSERT inside this helper returns only from take, not from the test, so the calling
        // test runs on after a page that fails to show.
        ASSERT_TRUE(apptest::showPage(view, QUrl(QStringLiteral("qrc:/gallery/PurchaseGallery.qml")),
                                      {{QStringLiteral("pageName"), pageName}}));
        if (dialog) navigation().openAlertDialog(QStringLiteral("InsufficientBalanceDialog"), {}, true);
        // The picture waits for the named item, then lets 400 ms pass before it is saved.
        apptest::savePicture(view, picture, {.mustShow = mustShow, .settleMs = 400});
    }

    apptest::GalleryView view;
    std::unique_ptr<PurchaseTestControl> control;
};

TEST_F(PurchaseScreenshots, TheCardsTheFormWithACouponAndTheDialog) {
    SubscriptionsStore &store = *control->store();
    store.changeIndexSub(1);
    store.couponController()->setText(QStringLiteral("SAVE15"));
    // The coupon is applied and checked before the picture, so the form shows its amount before
    // the coupon.
    test::await(store.applyCoupon());
    ASSERT_TRUE(store.isCouponApply());
    take(QStringLiteral("buy"), QStringLiteral("purchase_buy_tab"), QStringLiteral("amountBeforeCoupon"));

    // The same form again, with the balance set to 1 and the insufficient-balance dialog opened
    // over it.
    control->setBalance(1);
    take(QStringLiteral("buy"), QStringLiteral("purchase_insufficient_balance"),
         QStringLiteral("insufficientBalanceDialog"), true);
}

TEST_F(PurchaseScreenshots, TheMtProtoPriceLoading) {
    // With prices held, the period change leaves the mtproxy amount loading. The wait makes sure
    // that state has begun before the spinner is pictured.
    control->holdPrices();
    control->store()->changePeriod(30);
    ASSERT_TRUE(test::waitUntil([&] { return control->store()->isLoadingMtProxyAmount(); }));
    take(QStringLiteral("buy"), QStringLiteral("purchase_mtproto_loading"), QStringLiteral("buttonSpinner"));
}

TEST_F(PurchaseScreenshots, TheCountries) {
    control->store()->changeIndexSub(2);
    take(QStringLiteral("countries"), QStringLiteral("purchase_countries"), QStringLiteral("countriesList"));
    // The Russian picture uses the same store; Russian is switched off again right after it.
    control->setRussian(true);
    take(QStringLiteral("countries"), QStringLiteral("purchase_countries_ru"), QStringLiteral("countriesList"));
    control->setRussian(false);
}

// Lists longer than the window: the cards and the countries beside their scroll bars.
TEST_F(PurchaseScreenshots, TheCardsAndTheCountriesWithTheirScrollBars) {
    // With long lists in place, both pages need a scroll bar, and each picture waits for that bar.
    control->useLongLists();
    control->store()->changeIndexSub(3);
    take(QStringLiteral("buy"), QStringLiteral("purchase_buy_tab_scroll_bar"), QStringLiteral("customScrollBarBar"));
    take(QStringLiteral("countries"), QStringLiteral("purchase_countries_scroll_bar"),
         QStringLiteral("customScrollBarBar"));
}

TEST_F(PurchaseScreenshots, TheOrdersLoadingEmptyAndListed) {
    // No orders are loaded yet, so the page shows its shimmer. After an empty load it shows the
    // empty state, and after a reset six orders come in as cards.
    take(QStringLiteral("orders"), QStringLiteral("purchase_orders_loading"), QStringLiteral("ordersShimmer"));
    control->loadOrders(0, false);
    take(QStringLiteral("orders"), QStringLiteral("purchase_orders_empty"), QStringLiteral("ordersEmpty"));
    control->reset();
    control->loadOrders(6, true);
    take(QStringLiteral("orders"), QStringLiteral("purchase_orders"), QStringLiteral("orderCard"));
}

}  // namespace
