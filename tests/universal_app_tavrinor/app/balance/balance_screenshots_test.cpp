/*
 * Screenshot tests of the balance pages, each a gallery page shown in a window over the balance
 * QML setup and its scripted backend. SetUp runs that setup against the view's own engine and
 * resets the control. TearDown sets the locale back to English, since one test switches it to
 * Russian.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "app/logic/billing/scripted_balance_repository.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/balance/balance_qml_setup.h"
#include "universal_app_tavrinor/app/logic/billing/balance_store.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// The balance pages over the real store on the scripted endpoints of the
// QML tests, one gallery page in a window.
class BalanceScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        AppPlatformConfig::init();
        // Only its engine hook is used; the setup object is dropped at the end of SetUp.
        BalanceQmlSetup setup;
        setup.qmlEngineAvailable(view.engine());
        control = std::make_unique<BalanceTestControl>(view.engine());
        control->reset();
    }
    void TearDown() override { test::await(serviceLocator().get<LocaleService>()->changeLocalization(LocaleEnum::en)); }

    // The gallery's page `pageName` as `picture`, once the glass and the
    // shadows have painted over the first frames.
    void take(const QString &pageName, const QString &picture) {
        ASSERT_TRUE(apptest::showPage(view, QUrl(QStringLiteral("qrc:/gallery/BalanceGallery.qml")),
                                      {{QStringLiteral("pageName"), pageName}}));
        apptest::savePicture(view, picture, {.settleMs = 400});
    }

    apptest::GalleryView view;
    std::unique_ptr<BalanceTestControl> control;
};

TEST_F(BalanceScreenshots, OperationsAndTheEmptyNotice) {
    take(QStringLiteral("operations"), QStringLiteral("balance_operations_empty"));
    control->loadOperations(1201, 6, QStringLiteral("2024-02-01T10:05:00"), QStringLiteral("10.00"));
    take(QStringLiteral("operations"), QStringLiteral("balance_operations"));
}

TEST_F(BalanceScreenshots, TopUpMethodsWithPayLoadingAndTheSummary) {
    control->loadPaymentSystems();
    control->store()->amountController()->setText(QStringLiteral("25"));
    take(QStringLiteral("topUp"), QStringLiteral("balance_top_up"));

    control->choosePaymentSystem(0);
    control->store()->changePaymentMethodAt(0);
    // Placed under "pay" before startPayment. While it stays shut, the store reports
    // isLoadingPayment and the loading picture can be taken.
    test::Gate pay;
    control->backend().gates[QStringLiteral("pay")] = &pay;
    control->store()->startPayment();
    ASSERT_TRUE(control->store()->isLoadingPayment());
    take(QStringLiteral("methods"), QStringLiteral("balance_methods_pay_loading"));
    pay.open();
    // Opening the gate lets the payment end; the summary is pictured only once loading has
    // stopped.
    ASSERT_TRUE(test::waitUntil([&] { return !control->store()->isLoadingPayment(); }));

    take(QStringLiteral("summary"), QStringLiteral("balance_summary_sheet"));

    test::await(serviceLocator().get<LocaleService>()->changeLocalization(LocaleEnum::ru));
    take(QStringLiteral("topUp"), QStringLiteral("balance_top_up_ru"));
}

}  // namespace
