/*
 * Tests that the proxy renewal hook passes request bodies unchanged to the renewal repository, and
 * turns a failure into false with one snack bar. RecordingExtendRepository logs each call as the
 * operation name followed by the dumped body. It answers true, or the configured failure. The
 * fixture registers a BillingUseCases factory that builds only the three renewal use cases over
 * that recorder, then fetches the hook from the base fixture's locator.
 */
#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"

#include <gtest/gtest.h>

#include "app_services_fixture.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"

namespace {

// Renewal endpoints that record each body and answer with `failure` when set.
class RecordingExtendRepository : public ExtendRepository {
public:
    QStringList calls;
    RemoteExceptionPtr failure;

    QCoro::Task<Result<bool>> renewProxies(BodyMap body) override { co_return answer("renewProxies", body); }
    QCoro::Task<Result<bool>> autorenewProxies(BodyMap body) override { co_return answer("autorenewProxies", body); }
    QCoro::Task<Result<bool>> autorenewProxy(BodyMap body, qint64 proxyId) override {
        co_return answer("autorenewProxy " + std::to_string(proxyId), body);
    }

private:
    // The call is recorded before the failure check, so failing calls also appear in calls.
    Result<bool> answer(const std::string &operation, const BodyMap &body) {
        calls.append(QString::fromStdString(operation + " " + body.dump()));
        // The stored exception becomes the error side of the result.
        if (failure) return failure;
        return true;
    }
};

class ProxyRenewalHookTest : public apptest::AppServicesTest {
protected:
    void SetUp() override {
        AppServicesTest::SetUp();
        // The billing registration comes after the hook's: the hook finds the
        // bundle only when it is called.
        serviceLocator().registerFactory<BillingUseCases>([this] {
            // Only the renewal members: the hook needs no other.
            auto useCases = std::make_shared<BillingUseCases>();
            // All three use cases share the one recorder, so calls keeps a single ordered log
            // across them.
            useCases->autorenewProxiesUseCase = std::make_shared<AutorenewProxiesUseCase>(repository);
            useCases->autorenewProxyUseCase = std::make_shared<AutorenewProxyUseCase>(repository);
            useCases->renewProxiesUseCase = std::make_shared<RenewProxiesUseCase>(repository);
            return useCases;
        });
        hook = get<ProxyRenewalHook>();
    }

    std::shared_ptr<RecordingExtendRepository> repository = std::make_shared<RecordingExtendRepository>();
    std::shared_ptr<ProxyRenewalHook> hook;
};

}  // namespace

TEST_F(ProxyRenewalHookTest, BodiesGoOutUnchanged) {
    const BodyMap several{{"ids", {3, 1, 2}}, {"filters", BodyMap::object()}, {"autorenewal", true}};
    const BodyMap one{{"auto_renewal", false}};
    const BodyMap renewal{{"period", 30}, {"ids", {5}}, {"coupon", nullptr}};
    EXPECT_TRUE(test::await(hook->autorenewProxies(several)));
    EXPECT_TRUE(test::await(hook->autorenewProxy(one, 42)));
    EXPECT_TRUE(test::await(hook->renewProxies(renewal)));
    // The keys stay in the order given and the ids stay unsorted, so the hook neither rebuilds nor
    // reorders a body. The proxy id goes only into the operation name, not into the body.
    EXPECT_EQ(repository->calls, (QStringList{R"(autorenewProxies {"ids":[3,1,2],"filters":{},"autorenewal":true})",
                                              R"(autorenewProxy 42 {"auto_renewal":false})",
                                              R"(renewProxies {"period":30,"ids":[5],"coupon":null})"}));
    // Successful calls show no message.
    EXPECT_EQ(snackBarsShown(), 0);
}

TEST_F(ProxyRenewalHookTest, AFailureIsFalseWithTheHandlersMessage) {
    // A server-defined 400 error whose body carries the code amount_gt_balance.
    repository->failure = makeRemoteException(RemoteExceptionKind::serverDefined, 400,
                                              ServerError({{"error", "amount_gt_balance"}}, 400));
    EXPECT_FALSE(test::await(hook->autorenewProxy(BodyMap{{"auto_renewal", true}}, 7)));
    EXPECT_EQ(snackBarsShown(), 1);
    // The text comes from the handler's mapping of that code, not from the raw server body.
    EXPECT_EQ(snackBars().text(), QStringLiteral("Insufficient balance"));
    // A second failure still returns false.
    EXPECT_FALSE(test::await(hook->renewProxies(BodyMap::object())));
    EXPECT_EQ(snackBarsShown(), 1);  // within the first message's time
}
