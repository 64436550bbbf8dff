#pragma once

#include <memory>

#include "feature_billing/src/data/balance_remote_data_source.h"
#include "feature_billing/src/data/extend_remote_data_source.h"
#include "shared/app_logger.h"
#include "data/remote/remote_test_support.h"

namespace billingtest {

// The billing and renewal chains over their own clients, against one
// in-process fake backend, with a stored token and credentials for re-login.
class BillingBackends : public remotetest::OneBackend {
protected:
    void SetUp() override {
        remotetest::OneBackend::SetUp();
        appLogger().clearHistory();
        balance = std::make_shared<BalanceRemoteDataSource>(
            std::make_shared<BalanceApiService>(tokenClient<BalanceAppServerApiClient>()));
        extend = std::make_shared<ExtendRemoteDataSource>(
            std::make_shared<ExtendApiService>(tokenClient<ExtendAppServerApiClient>()));
    }

    // Kind unknown, without an HTTP status or a server error.
    template <typename T>
    static void expectUnknown(const Result<T> &result, const char *what) {
        ASSERT_TRUE(result.isFailure()) << what;
        EXPECT_EQ(result.error()->kind(), RemoteExceptionKind::unknown) << what;
        EXPECT_FALSE(result.error()->httpErrorCode()) << what;
        EXPECT_FALSE(result.error()->serverError()) << what;
    }

    std::shared_ptr<BalanceRemoteDataSource> balance;
    std::shared_ptr<ExtendRemoteDataSource> extend;
};

}  // namespace billingtest
