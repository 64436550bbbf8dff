#pragma once

#include <memory>

#include "data/network/auth/refresh_token_repository_impl.h"
#include "feature_billing/src/data/balance_remote_data_source.h"
#include "feature_billing/src/data/extend_remote_data_source.h"
#include "tests/data/network/auth/in_memory_token_store.h"
#include "tests/data/network/network_test_support.h"

namespace billingtest {

// The billing and renewal chains over their own clients, against the two
// in-process fake backends, with a stored token and credentials for re-login.
class BillingBackends : public nettest::TwoBackends {
protected:
    void SetUp() override {
        nettest::TwoBackends::SetUp();
        switcher = std::make_shared<ApiBaseUrlSwitcher>();
        store = std::make_shared<InMemoryTokenStore>(QStringLiteral("user@example.com"), QStringLiteral("pw"),
                                                     QStringLiteral("token-1"));
        auto access = std::make_shared<AccessTokenInterceptor>(store);
        auto update = std::make_shared<UpdateTokenInterceptor>(
            store, std::make_shared<RefreshTokenRepositoryImpl>(store, switcher));
        balance = std::make_shared<BalanceRemoteDataSource>(
            std::make_shared<BalanceApiService>(std::make_shared<BalanceAppServerApiClient>(access, update, switcher)));
        extend = std::make_shared<ExtendRemoteDataSource>(
            std::make_shared<ExtendApiService>(std::make_shared<ExtendAppServerApiClient>(access, update, switcher)));
    }

    void answer(const QByteArray &method, const QString &path, fake::FakeRoute route) {
        primary.route(method, nettest::kApiPath + path, std::move(route));
    }
    void answer(const QByteArray &method, const QString &path, fake::FakeHandler handler) {
        primary.route(method, nettest::kApiPath + path, std::move(handler));
    }
    fake::RecordedRequest lastRequest() const { return primary.requests().last(); }

    template <typename T>
    static void expectUnknown(const Result<T> &result, const char *what) {
        ASSERT_TRUE(result.isFailure()) << what;
        EXPECT_EQ(result.error()->kind(), RemoteExceptionKind::unknown) << what;
        EXPECT_FALSE(result.error()->httpErrorCode()) << what;
        EXPECT_FALSE(result.error()->serverError()) << what;
    }

    std::shared_ptr<ApiBaseUrlSwitcher> switcher;
    std::shared_ptr<InMemoryTokenStore> store;
    std::shared_ptr<BalanceRemoteDataSource> balance;
    std::shared_ptr<ExtendRemoteDataSource> extend;
};

}  // namespace billingtest
