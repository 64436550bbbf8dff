/*
 * Checks that ConnectivityInterceptor rejects a request with the shared noInternet exception only
 * when the reported connection types are empty or are all "none". A connectivity query that throws
 * lets the request through.
 */
#include <gtest/gtest.h>

#include "data/network/interceptors/connectivity_interceptor.h"
#include "support/test_support.h"

namespace {
class FakeConnectivity : public ConnectivityService {
public:
    std::optional<QStringList> types;  // nothing: the check fails
    QCoro::Task<QStringList> connectionTypes() override {
        // An unset list makes the query throw, which the last case expects to pass rather than
        // reject.
        if (!types) throw std::runtime_error("no answer");
        co_return QStringList(*types);
    }
};
}  // namespace

TEST(ConnectivityInterceptor, RejectsWithTheSharedNoInternetOnlyWhenThereIsNoConnection) {
    struct Case {
        std::optional<QStringList> types;
        bool rejected;
    };
    const std::vector<Case> cases = {
        {QStringList{}, true},
        {QStringList{"none"}, true},
        {QStringList{"none", "wifi"}, false},
        {QStringList{"ethernet"}, false},
        {std::nullopt, false},
    };
    for (const auto &c : cases) {
        auto service = std::make_shared<FakeConnectivity>();
        service->types = c.types;
        ConnectivityInterceptor interceptor(service);
        HttpRequest request;
        InterceptorStep step = test::await(interceptor.onRequest(request));
        ASSERT_EQ(step.kind() == InterceptorStep::Kind::reject, c.rejected);
        if (c.rejected) {
            // The rejection carries the value that RemoteExceptions::noInternet() returns, not a
            // separate exception of its own.
            EXPECT_EQ(step.takeError().innerRemoteException(), RemoteExceptions::noInternet());
        }
    }
}
