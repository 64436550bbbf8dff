/*
 * Test helpers for the speed checks: bought builds a loopback proxy record, measure awaits one
 * SpeedTest::checkSpeed, and SpeedTestTest adds request and log counters to the public-services
 * fixture with time scaled down.
 */
#pragma once

#include "data/remote/checker/speed_test.h"
#include "tests/data/remote/checker/checker_test_support.h"

namespace checkertest {

// One of the user's bought proxies on loopback.
inline ProxyModel bought(TypeProxyEnum protocol, qint64 portHttp, qint64 portSocks5,
                         std::optional<fake::ProxyPeer::Login> login = {}) {
    ProxyModel proxy;
    proxy.id = 1;
    proxy.ip = QStringLiteral("127.0.0.1");
    proxy.portHttp = portHttp;
    proxy.portSocks5 = portSocks5;
    proxy.typeProtocol = protocol;
    if (login) {
        proxy.username = login->username;
        proxy.password = login->password;
    }
    return proxy;
}

inline CheckResultSpeedModel measure(const ProxyModel &proxy, TypeProxyEnum protocol = TypeProxyEnum::none) {
    return test::await(SpeedTest::checkSpeed(proxy, protocol));
}

class SpeedTestTest : public PublicServicesTest {
protected:
    int proxyCheckEntries() const { return logLinesWith(QStringLiteral("[Proxy check]")); }
    // Sums the requests seen by both the secure and the plain service servers, so zero means no
    // measuring step reached either one.
    int requests() const { return secure.requestCount() + plain.requestCount(); }

    // Scales time by 0.1 for the whole life of the fixture; a test that needs another factor makes
    // its own ScopedTimeScale.
    test::ScopedTimeScale scale{0.1};
};

}  // namespace checkertest
