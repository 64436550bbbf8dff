#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>

#include "shared/app_logger.h"
#include "support/test_support.h"
#include "tests/fixtures/fake_backend/fake_backend.h"
#include "tests/fixtures/fake_backend/fake_backend_process.h"
#include "tests/fixtures/fake_backend/public_services.h"
#include "tests/fixtures/proxy_peers/proxy_peer.h"
#include "tests/fixtures/proxy_peers/scripted_peer.h"

namespace checkertest {

inline const fake::ProxyPeer::Login kLogin{QStringLiteral("checker-user-7f3a"), QStringLiteral("checker-pass-91c2")};
inline const fake::ProxyPeer::Login kWrongLogin{QStringLiteral("checker-user-7f3a"),
                                                QStringLiteral("checker-wrong-55d0")};

// The public services on loopback: `secure` (TLS, test CA trusted) serves the
// IP echo, the page and the HTTPS speed-test endpoints; `plain` serves the
// connectivity check and the plain HTTP speed-test endpoints. The build
// settings point at them.
class PublicServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::TestCertificates::trust(fake::TestCertificates::trusted());
        ASSERT_TRUE(secure.listenTls(fake::TestCertificates::trusted()));
        ASSERT_TRUE(plain.listen());
        secureServices = new fake::PublicServices(secure);
        plainServices = new fake::PublicServices(plain);
        echoHost = std::make_unique<test::ScopedEnv>("TAVRINOR_IP_ECHO_HOST", secure.hostPort());
        pageUrl = std::make_unique<test::ScopedEnv>("TAVRINOR_WELL_KNOWN_PAGE_URL", secure.origin() + "/");
        connectivityUrl =
            std::make_unique<test::ScopedEnv>("TAVRINOR_CONNECTIVITY_CHECK_URL", plain.origin() + "/generate_204");
        useSpeedTestHost(secure.hostPort());
        appLogger().clearHistory();
    }

    void useSpeedTestHost(const QString &hostPort) {
        speedHost.reset();
        speedHost = std::make_unique<test::ScopedEnv>("TAVRINOR_SPEED_TEST_HOST", hostPort);
    }

    static std::unique_ptr<fake::ProxyPeer> tinyproxy(fake::ProxyPeer::TinyproxyOptions options = {}) {
        QString error;
        auto peer = fake::ProxyPeer::tinyproxy(options, &error);
        EXPECT_TRUE(peer) << error.toStdString();
        return peer;
    }
    static std::unique_ptr<fake::ProxyPeer> microsocks(std::optional<fake::ProxyPeer::Login> login = {}) {
        QString error;
        auto peer = fake::ProxyPeer::microsocks(login, &error);
        EXPECT_TRUE(peer) << error.toStdString();
        return peer;
    }

    // The public services as the fake_backend program serves them, in a
    // process of its own (the client then has its event loop to itself, as
    // against the real services), its CA trusted when it speaks TLS.
    static std::unique_ptr<fake::FakeBackendProcess> servicesProgram(fake::FakeBackendProcess::Transport transport,
                                                                     const QStringList &arguments = {}) {
        auto program = std::make_unique<fake::FakeBackendProcess>();
        const bool started = program->start(nlohmann::ordered_json::array(),
                                            QStringList{QStringLiteral("--public-services")} + arguments,
                                            QProcessEnvironment::systemEnvironment(), transport);
        EXPECT_TRUE(started) << "the fake_backend program did not start";
        if (!started) return nullptr;
        if (transport == fake::FakeBackendProcess::Transport::tls) program->trustProcessWide();
        return program;
    }

    // Log lines that contain `text`.
    static int logLinesWith(const QString &text) {
        int count = 0;
        for (const AppLogEntry &entry : appLogger().history()) count += entry.text.contains(text) ? 1 : 0;
        return count;
    }
    static void expectNoLoginInLog() {
        for (const AppLogEntry &entry : appLogger().history()) {
            EXPECT_FALSE(entry.text.contains(kLogin.username)) << entry.text.toStdString();
            EXPECT_FALSE(entry.text.contains(kLogin.password)) << entry.text.toStdString();
            EXPECT_FALSE(entry.text.contains(kWrongLogin.password)) << entry.text.toStdString();
        }
    }

    fake::FakeBackend secure;
    fake::FakeBackend plain;
    fake::PublicServices *secureServices = nullptr;
    fake::PublicServices *plainServices = nullptr;
    std::unique_ptr<test::ScopedEnv> echoHost;
    std::unique_ptr<test::ScopedEnv> pageUrl;
    std::unique_ptr<test::ScopedEnv> connectivityUrl;
    std::unique_ptr<test::ScopedEnv> speedHost;
};

// Real milliseconds since construction.
class Stopwatch {
public:
    Stopwatch() { m_timer.start(); }
    qint64 ms() const { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

}  // namespace checkertest
