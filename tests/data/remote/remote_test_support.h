#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/network/api_base_url_switcher.h"
#include "data/network/auth/in_memory_token_store.h"
#include "data/network/auth/refresh_token_repository_impl.h"
#include "data/network/http/network_exchange.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "shared/env_constants.h"
#include "support/test_support.h"
#include "tests/fixtures/fake_backend/fake_backend.h"

namespace remotetest {

// True once no HTTP exchange of this process is open (within the bound).
// A test whose objects start requests in the background waits for this
// before it drops them: a request still connecting when the process ends
// runs its TLS set-up on Qt's network thread after the application is gone.
inline bool exchangesEnded(int timeoutMs = 20000) {
    return test::waitUntil([] { return NetworkExchange::openCount() == 0; }, timeoutMs);
}

// One TLS fake backend on loopback, trusted through the test CA, serving as
// the API host (develop flavor: one base URL, so nothing fails over) and as
// the IP-information service; a signed-in user in an in-memory token store.
class OneBackend : public ::testing::Test {
protected:
    void SetUp() override {
        fake::TestCertificates::trust(fake::TestCertificates::trusted());
        ASSERT_TRUE(backend.listenTls(fake::TestCertificates::trusted()));
        apiHost = std::make_unique<test::ScopedEnv>("TAVRINOR_API_HOST_DEVELOP", backend.hostPort());
        ipInfoHost = std::make_unique<test::ScopedEnv>("TAVRINOR_IP_INFO_HOST", backend.hostPort());
        EnvConstants::setFlavor(Flavor::develop);
        switcher = std::make_shared<ApiBaseUrlSwitcher>();
        tokens = std::make_shared<InMemoryTokenStore>(QStringLiteral("user@example.com"), QStringLiteral("pw-1"),
                                                      QStringLiteral("token-1"));
        refresh = std::make_shared<RefreshTokenRepositoryImpl>(tokens, switcher);
    }
    void TearDown() override { EnvConstants::setFlavor(Flavor::production); }

    // A client with failover, re-login and the access token (the orders and proxy clients).
    template <typename Client>
    std::shared_ptr<Client> tokenClient() {
        return std::make_shared<Client>(std::make_shared<AccessTokenInterceptor>(tokens),
                                        std::make_shared<UpdateTokenInterceptor>(tokens, refresh), switcher);
    }

    static QString api(const QString &path) { return UrlConstants::apiPath() + path; }
    void answer(const QByteArray &method, const QString &path, fake::FakeRoute route) {
        backend.route(method, api(path), std::move(route));
    }
    void answer(const QByteArray &method, const QString &path, fake::FakeHandler handler) {
        backend.route(method, api(path), std::move(handler));
    }
    fake::RecordedRequest lastRequest() const {
        const auto requests = backend.requests();
        return requests.isEmpty() ? fake::RecordedRequest{} : requests.last();
    }

    fake::FakeBackend backend;
    std::unique_ptr<test::ScopedEnv> apiHost;
    std::unique_ptr<test::ScopedEnv> ipInfoHost;
    std::shared_ptr<ApiBaseUrlSwitcher> switcher;
    std::shared_ptr<InMemoryTokenStore> tokens;
    std::shared_ptr<RefreshTokenRepositoryImpl> refresh;
};

// A failure of kind unknown: the data sources' shared constant (no root
// cause) or one of its own with a root cause of the given class.
inline void expectUnknown(const RemoteExceptionPtr &error, bool withRoot, const char *what,
                          const QString &rootType = {}) {
    ASSERT_TRUE(error) << what;
    EXPECT_EQ(error->kind(), RemoteExceptionKind::unknown) << what;
    EXPECT_EQ(bool(error->rootException()), withRoot) << what;
    if (!withRoot) {
        EXPECT_EQ(error, RemoteExceptions::unknown()) << what;
    } else if (!rootType.isEmpty() && error->rootException()) {
        EXPECT_EQ(error->rootException()->type, rootType) << what;
    }
}

}  // namespace remotetest
