// The demo backend (tests/fixtures/fake_backend, as scripts/run.sh serves it)
// as the client meets it: the real billing data layer on loopback over TLS,
// and what the request handler shows of its answers.
#include <gtest/gtest.h>

#include <memory>

#include "data/network/auth/in_memory_token_store.h"
#include "data/remote/remote_test_support.h"
#include "feature_billing/src/data/billing_injection.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"
#include "store_test_fixture.h"
#include "tests/fixtures/fake_backend/demo_data.h"
#include "universal_app_tavrinor/app/logic/billing/subscriptions_service.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

namespace storetest {
namespace {

const QString kDemoEmail = QStringLiteral("demo@tavrinor.test");
const QString kDemoPassword = QStringLiteral("Demo-5e1f-7");

class DemoBackendBilling : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        NetworkRequestHandler::resetForTesting();
        // English, as the platform's language on a first run.
        serviceLocator().unregister<LocaleService>();
        serviceLocator().registerLazySingleton<LocaleService>([] {
            return std::make_shared<LocaleService>(LocaleService::UseCases::from(serviceLocator()),
                                                   [] { return QStringLiteral("en"); });
        });
        ASSERT_TRUE(test::waitUntil([this] { return !get<LocaleService>()->isLoadingLocale(); }));

        fake::TestCertificates::trust(fake::TestCertificates::trusted());
        fake::installDemoData(backend, kDemoEmail, kDemoPassword);
        ASSERT_TRUE(backend.listenTls(fake::TestCertificates::trusted()));
        apiHost = std::make_unique<test::ScopedEnv>("TAVRINOR_API_HOST_DEVELOP", backend.hostPort());
        EnvConstants::setFlavor(Flavor::develop);

        // The billing clients as the program builds them, signed in as the demo account.
        const auto switcher = std::make_shared<ApiBaseUrlSwitcher>();
        billing.registerSingleton(switcher);
        billing.registerFactory<AccessTokenInterceptor>(
            [this] { return std::make_shared<AccessTokenInterceptor>(tokens); });
        billing.registerFactory<UpdateTokenInterceptor>([this, switcher] {
            return std::make_shared<UpdateTokenInterceptor>(
                tokens, std::make_shared<RefreshTokenRepositoryImpl>(tokens, switcher));
        });
        BillingInjection::configureInjection(billing);
        subscriptions = std::make_unique<SubscriptionsService>(*billing.get<BillingUseCases>());
    }
    void TearDown() override {
        EXPECT_TRUE(remotetest::exchangesEnded());
        subscriptions.reset();
        EnvConstants::setFlavor(Flavor::production);
        StoreTest::TearDown();
    }

    QList<OperationModel> operations() {
        const auto page = test::await(
            billing.get<BillingUseCases>()->fetchOperationsUseCase->execute({{"limit", 100}, {"offset", 0}}));
        EXPECT_TRUE(page.isSuccess()) << (page.isFailure() ? page.error()->toString().toStdString() : "");
        return page.isSuccess() ? page.value().items : QList<OperationModel>{};
    }

    static BodyMap order(int quantity, int period) {
        return {{"quantity", quantity}, {"type", "dedicated_ipv4"}, {"country", "nl"}, {"period", period}};
    }

    fake::FakeBackend backend;
    std::unique_ptr<test::ScopedEnv> apiHost;
    std::shared_ptr<InMemoryTokenStore> tokens =
        std::make_shared<InMemoryTokenStore>(kDemoEmail, kDemoPassword, QStringLiteral("demo-access-token"));
    ServiceLocator billing;
    std::unique_ptr<SubscriptionsService> subscriptions;
};

// "History of operations" lists what the demo charged: one purchase, one entry.
TEST_F(DemoBackendBilling, APurchaseIsListedAsOneOperation) {
    EXPECT_TRUE(operations().isEmpty());
    ASSERT_TRUE(test::await(subscriptions->createOrder(order(1, 30))));
    const QList<OperationModel> listed = operations();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().id, 5201);
    EXPECT_EQ(listed.first().amount, QStringLiteral("-3.50"));
    EXPECT_TRUE(snackBars.empty());
}

// An order above the balance: the words the client has for the service's code.
TEST_F(DemoBackendBilling, AnOrderAboveTheBalanceShowsInsufficientBalance) {
    EXPECT_FALSE(test::await(subscriptions->createOrder(order(100, 360))));
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"Insufficient balance", "error", 5}}));
    EXPECT_TRUE(operations().isEmpty());
}

// Without a session (a guest: no token, no stored e-mail or password) an
// account route is refused and the client cannot sign in again.
TEST_F(DemoBackendBilling, WithoutASessionAnAccountRouteEndsAsARefreshFailure) {
    tokens->setAccessToken({});
    tokens->setEmail({});
    tokens->setPassword({});
    const auto page =
        test::await(billing.get<BillingUseCases>()->fetchOperationsUseCase->execute({{"limit", 100}, {"offset", 0}}));
    ASSERT_TRUE(page.isFailure());
    EXPECT_EQ(page.error()->kind(), RemoteExceptionKind::refreshTokenFailed);
}

}  // namespace
}  // namespace storetest
