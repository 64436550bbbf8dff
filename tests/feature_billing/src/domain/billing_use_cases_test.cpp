/*
 * Checks the bundle of billing use cases resolved from a service locator: each lookup must build a
 * fresh bundle whose use cases share the repository singletons, and each use case must hand back
 * its repository's result unchanged. Two fakes stand in for the data layer. The balance fake
 * answers the balance and pay requests with values and fails every other request with one shared
 * exception. The extend fake records the body and proxy id it receives. registerBilling must run
 * before any lookup, because it registers the repositories, the use case factories and the bundle
 * factory.
 */
#include <gtest/gtest.h>

#include "feature_billing/src/domain/use_cases/billing_use_cases.h"
#include "domain/use_case_factories.h"
#include "support/test_support.h"

namespace {

// The static is built once, so every call returns the same exception pointer. Tests can then
// compare errors by pointer identity, which shows that a use case passes on the very failure
// object it received.
RemoteExceptionPtr failure() {
    static const RemoteExceptionPtr error = makeRemoteException(RemoteExceptionKind::serverUndefined, 500);
    return error;
}

class FakeBalanceRepository : public BalanceRepository {
public:
    // Balance 12.5 with partner balance 0 is the fixed success value that the forwarding test
    // compares against.
    QCoro::Task<Result<BalanceModel>> fetchBalance() override { co_return BalanceModel{12.5, 0}; }
    QCoro::Task<Result<PaginationResponseModel<OperationModel>>> fetchOperations(QueryMap) override {
        co_return failure();
    }
    QCoro::Task<Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() override { co_return failure(); }
    QCoro::Task<Result<QList<PaymentModel>>> fetchPaymentMethods() override { co_return failure(); }
    QCoro::Task<Result<CalcAmountModel>> calcOrderAmount(BodyMap) override { co_return failure(); }
    QCoro::Task<Result<bool>> createOrder(BodyMap) override { co_return failure(); }
    // Echoes the body's "url" entry back as the payment result, or an empty string when the key is
    // absent. A test can then tell that the body reached the repository as given.
    QCoro::Task<Result<QString>> pay(BodyMap body) override {
        co_return QString::fromStdString(body.value("url", std::string()));
    }
    QCoro::Task<Result<PartnerProgramInfoModel>> fetchPartnerProgramInfo() override { co_return failure(); }
    QCoro::Task<Result<PartnerCouponsModel>> fetchPartnerCoupons() override { co_return failure(); }
    QCoro::Task<Result<bool>> createPartnerCoupon() override { co_return failure(); }
};

class FakeExtendRepository : public ExtendRepository {
public:
    QStringList calls;
    QCoro::Task<Result<bool>> renewProxies(BodyMap) override { co_return failure(); }
    QCoro::Task<Result<bool>> autorenewProxies(BodyMap) override { co_return failure(); }
    // Records the body serialised as JSON, then a space, then the proxy id, so one string shows
    // both arguments and their order.
    QCoro::Task<Result<bool>> autorenewProxy(BodyMap body, qint64 proxyId) override {
        calls.append(QString::fromStdString(body.dump()) + " " + QString::number(proxyId));
        co_return true;
    }
};

// The repositories are lazy singletons, so every use case resolved from this locator sees the same
// instance. The bundle is a factory, so each lookup builds a new one. The lambda captures the
// locator by reference, so the locator must outlive every lookup of the bundle.
void registerBilling(ServiceLocator &locator) {
    locator.registerLazySingleton<BalanceRepository>([] { return std::make_shared<FakeBalanceRepository>(); });
    locator.registerLazySingleton<ExtendRepository>([] { return std::make_shared<FakeExtendRepository>(); });
    // Each use case type listed gets a factory over the repository type named first in the
    // argument list.
    registerUseCaseFactories<BalanceRepository, FetchBalanceseCase, FetchOperationsUseCase, FetchPriceUseCase,
                             FetchPaymentUseCase, CalcAmountUseCase, CreateOrderUseCase, PayUseCase,
                             FetchPartnerProgramInfoUseCase, FetchPartnerCouponsUseCase, CreatePartnerCouponUseCase>(
        locator);
    registerUseCaseFactories<ExtendRepository, RenewProxiesUseCase, AutorenewProxiesUseCase, AutorenewProxyUseCase>(
        locator);
    locator.registerFactory<BillingUseCases>(
        [&locator] { return std::make_shared<BillingUseCases>(BillingUseCases::fromLocator(locator)); });
}

}  // namespace

TEST(BillingUseCases, EachLookupBuildsANewBundleOverSharedRepositories) {
    ServiceLocator locator;
    registerBilling(locator);
    const auto first = locator.get<BillingUseCases>();
    const auto second = locator.get<BillingUseCases>();
    EXPECT_NE(first, second);
    // Two bundles hold distinct use case objects, yet both wrap the one repository instance the
    // locator hands out.
    EXPECT_NE(first->payUseCase, second->payUseCase);
    EXPECT_EQ(first->payUseCase->repository(), second->payUseCase->repository());
    EXPECT_EQ(first->payUseCase->repository(), locator.get<BalanceRepository>());
    EXPECT_EQ(first->fetchBalanceUseCase->repository(), first->createPartnerCouponUseCase->repository());
    EXPECT_EQ(first->autorenewProxyUseCase->repository(), locator.get<ExtendRepository>());
    // The sharing also holds across bundles and across different use case types over the extend
    // repository.
    EXPECT_EQ(first->renewProxiesUseCase->repository(), second->autorenewProxiesUseCase->repository());
}

TEST(BillingUseCases, ForwardResultsUnchanged) {
    ServiceLocator locator;
    registerBilling(locator);
    const auto bundle = locator.get<BillingUseCases>();

    const auto balance = test::await(bundle->fetchBalanceUseCase->execute());
    ASSERT_TRUE(balance.isSuccess());
    EXPECT_EQ(balance.value(), (BalanceModel{12.5, 0}));
    // The pay fake echoes its url entry, so getting the same url back shows the body passed
    // through the use case unchanged.
    EXPECT_EQ(test::await(bundle->payUseCase->execute(BodyMap{{"url", "https://pay/1"}})).value(), "https://pay/1");

    // Failures arrive as the same exception object.
    EXPECT_EQ(test::await(bundle->fetchOperationsUseCase->execute(QueryMap{{"limit", 100}})).error(), failure());
    EXPECT_EQ(test::await(bundle->fetchPriceUseCase->execute()).error(), failure());
    EXPECT_EQ(test::await(bundle->fetchPaymentUseCase->execute()).error(), failure());
    EXPECT_EQ(test::await(bundle->calcAmountUseCase->execute(BodyMap::object())).error(), failure());
    EXPECT_EQ(test::await(bundle->createOrderUseCase->execute(BodyMap::object())).error(), failure());
    EXPECT_EQ(test::await(bundle->fetchPartnerProgramInfoUseCase->execute()).error(), failure());
    EXPECT_EQ(test::await(bundle->fetchPartnerCouponsUseCase->execute()).error(), failure());
    EXPECT_EQ(test::await(bundle->createPartnerCouponUseCase->execute()).error(), failure());
    EXPECT_EQ(test::await(bundle->renewProxiesUseCase->execute(BodyMap::object())).error(), failure());
    EXPECT_EQ(test::await(bundle->autorenewProxiesUseCase->execute(BodyMap::object())).error(), failure());
}

TEST(BillingUseCases, AutorenewProxyPassesBodyThenProxyId) {
    // Here the use case is built directly on a fresh repository, without the locator, so the test
    // can read the fake's calls afterwards.
    auto repository = std::make_shared<FakeExtendRepository>();
    const auto result =
        test::await(AutorenewProxyUseCase(repository).execute(BodyMap{{"auto_renewal", 30}}, qint64(17)));
    EXPECT_TRUE(result.value());
    // The recorded line shows the JSON body first and the proxy id 17 second.
    EXPECT_EQ(repository->calls, QStringList{R"({"auto_renewal":30} 17)"});
}
