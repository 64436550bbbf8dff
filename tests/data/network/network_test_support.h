/*
 * Shared scaffolding for network tests: a gtest fixture that starts two TLS fake backends and
 * points the primary, fallback and develop host variables at them, plus helpers that run a
 * coroutine task that is expected to throw. primaryUrl and fallbackUrl depend on the origins of
 * the listening backends, so they are only meaningful after SetUp. awaitFailure returns the
 * expected exception and records every other outcome as a test failure. awaitRemoteFailure narrows
 * this to a RemoteFailure and returns the error it carries.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoroTask>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "data/network/http/transport_exception.h"
#include "data/network/remote_failure.h"
#include "shared/app_logger.h"
#include "shared/env_constants.h"
#include "support/test_support.h"
#include "tests/fixtures/fake_backend/fake_backend.h"

namespace nettest {

// Appended to each backend origin, so routes registered in tests must start with this same prefix.
inline const QString kApiPath = QStringLiteral("/api/web/v1/1");

// Two TLS fake backends standing for the primary and fallback API hosts,
// the test CA trusted, flavor production, and HTTP logging history cleared.
class TwoBackends : public ::testing::Test {
protected:
    void SetUp() override {
        fake::TestCertificates::trust(fake::TestCertificates::trusted());
        ASSERT_TRUE(primary.listenTls(fake::TestCertificates::trusted()));
        ASSERT_TRUE(fallback.listenTls(fake::TestCertificates::trusted()));
        primaryEnv = std::make_unique<test::ScopedEnv>("TAVRINOR_API_HOST_PRIMARY", primary.hostPort());
        fallbackEnv = std::make_unique<test::ScopedEnv>("TAVRINOR_API_HOST_FALLBACK", fallback.hostPort());
        // The develop host is also the primary backend, so a test that switches the flavor to
        // develop is still served by primary.
        developEnv = std::make_unique<test::ScopedEnv>("TAVRINOR_API_HOST_DEVELOP", primary.hostPort());
        EnvConstants::setFlavor(Flavor::production);
        appLogger().clearHistory();
    }
    // setFlavor is static, so a test that switched to develop would otherwise leave that flavor
    // set for the next test.
    void TearDown() override { EnvConstants::setFlavor(Flavor::production); }

    QString primaryUrl() const { return primary.origin() + kApiPath; }
    QString fallbackUrl() const { return fallback.origin() + kApiPath; }

    fake::FakeBackend primary;
    fake::FakeBackend fallback;
    std::unique_ptr<test::ScopedEnv> primaryEnv;
    std::unique_ptr<test::ScopedEnv> fallbackEnv;
    std::unique_ptr<test::ScopedEnv> developEnv;
};

// Runs a task that must fail and returns what it threw.
template <typename Exception, typename T>
std::optional<Exception> awaitFailure(QCoro::Task<T> task) {
    try {
        test::await(std::move(task));
    } catch (const Exception &e) {
        return e;
    } catch (const std::exception &e) {
        ADD_FAILURE() << "unexpected exception: " << e.what();
        return std::nullopt;
    } catch (...) {
        ADD_FAILURE() << "unexpected non-standard exception";
        return std::nullopt;
    }
    // Reached only when test::await returned normally.
    ADD_FAILURE() << "the task succeeded";
    return std::nullopt;
}

template <typename T>
RemoteExceptionPtr awaitRemoteFailure(QCoro::Task<T> task) {
    auto failure = awaitFailure<RemoteFailure>(std::move(task));
    // nullptr whenever awaitFailure has already recorded a failure.
    return failure ? failure->error() : nullptr;
}

}  // namespace nettest
