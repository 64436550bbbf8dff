/*
 * Runs ProxyChecker::checkProxy and checkProxyList end to end. Between the checker and the
 * loopback public services sit real tinyproxy and microsocks peers, or ScriptedPeer scripts. Each
 * case builds a CheckProxyModel with `typed`, runs the check to completion through `check`, and
 * judges it with expectFailed or expectPassed. Those two fix what a verdict holds: validity,
 * latency, anonymity level and the protocol found. The fixture runs every test at half time scale,
 * and the fault cases stack their own scale and time bounds on top. Tests that type credentials
 * end by checking that the log never shows them.
 */
#include "data/remote/checker/proxy_checker.h"
#include "data/remote/checker/socks5_messages.h"
#include "tests/data/remote/checker/checker_test_support.h"

namespace {

using checkertest::kLogin;
using checkertest::kWrongLogin;
using Level = ProxyAnonymityLevel;
using Login = fake::ProxyPeer::Login;

// The port goes in as a string, as the model holds it. Username and password are set only when a
// login is given and stay unset otherwise.
CheckProxyModel typed(quint16 port, std::optional<Login> login = {}) {
    CheckProxyModel model{.host = QStringLiteral("127.0.0.1"), .port = QString::number(port)};
    if (login) {
        model.username = login->username;
        model.password = login->password;
    }
    return model;
}

ProxyCheckResultModel check(const CheckProxyModel &model) { return test::await(ProxyChecker::checkProxy(model)); }

// A failed check: `valid` false, zero latency, anonymity unknown, the protocol found.
void expectFailed(const ProxyCheckResultModel &result, TypeProxyEnum protocol) {
    EXPECT_FALSE(result.valid);
    EXPECT_EQ(result.latency.count(), 0);
    EXPECT_EQ(result.anonymity, Level::unknown);
    EXPECT_EQ(result.protocol, protocol);
}

// A pass needs a latency above zero. Anonymity defaults to high, the level seen when the echo
// reports no Via field.
void expectPassed(const ProxyCheckResultModel &result, TypeProxyEnum protocol, Level anonymity = Level::high) {
    EXPECT_TRUE(result.valid);
    EXPECT_GT(result.latency.count(), 0);
    EXPECT_EQ(result.anonymity, anonymity);
    EXPECT_EQ(result.protocol, protocol);
}

// The SOCKS5 check looks at replies after fixed waits of 200 ms: halved, they
// still leave a loaded machine time to answer.
class ProxyCheckerTest : public checkertest::PublicServicesTest {
protected:
    // This member lives for each whole test, so every TEST_F here runs at 0.5 unless a case opens
    // its own ScopedTimeScale inside it.
    test::ScopedTimeScale scale{0.5};
};

// A wrong or missing Basic login must still report http as the protocol found, only not valid. The
// result also echoes the typed host and the port as a number.
TEST_F(ProxyCheckerTest, ThroughTinyproxyWithAndWithoutLoginAndVia) {
    struct Case {
        const char *name;
        fake::ProxyPeer::TinyproxyOptions proxy;
        std::optional<Login> typedLogin;
        bool valid;
    };
    const Case cases[] = {
        {"open", {}, std::nullopt, true},
        // tinyproxy adds Via to plain HTTP only, never inside a CONNECT tunnel.
        {"open, Via on", {.viaHeader = true}, std::nullopt, true},
        {"Basic login, right", {.basicAuth = kLogin}, kLogin, true},
        {"Basic login, wrong", {.basicAuth = kLogin}, kWrongLogin, false},
        {"Basic login, missing", {.basicAuth = kLogin}, std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto proxy = tinyproxy(c.proxy);
        ASSERT_TRUE(proxy);
        const ProxyCheckResultModel result = check(typed(proxy->port(), c.typedLogin));
        EXPECT_EQ(result.host, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(result.port, proxy->port());
        if (c.valid)
            expectPassed(result, TypeProxyEnum::http);
        else
            expectFailed(result, TypeProxyEnum::http);
    }
    expectNoLoginInLog();
}

// A wrong login fails at the SOCKS5 login exchange, and a missing one at method selection. Both
// keep socks as the protocol.
TEST_F(ProxyCheckerTest, ThroughMicrosocksWithAndWithoutLogin) {
    struct Case {
        const char *name;
        std::optional<Login> proxyLogin;
        std::optional<Login> typedLogin;
        bool valid;
    };
    const Case cases[] = {
        {"open", std::nullopt, std::nullopt, true},
        {"login, right", kLogin, kLogin, true},
        {"login, wrong", kLogin, kWrongLogin, false},
        // The probe's greeting is answered 05 FF: socks, and the check fails at method FF.
        {"login, missing", kLogin, std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto proxy = microsocks(c.proxyLogin);
        ASSERT_TRUE(proxy);
        const ProxyCheckResultModel result = check(typed(proxy->port(), c.typedLogin));
        EXPECT_EQ(result.port, proxy->port());
        if (c.valid)
            expectPassed(result, TypeProxyEnum::socks);
        else
            expectFailed(result, TypeProxyEnum::socks);
    }
    expectNoLoginInLog();
}

// The echo's Via field alone sets the HTTP level. No field gives high, an empty field medium, and
// any value low. This relies on HttpStream keeping an empty field apart from a missing one.
TEST_F(ProxyCheckerTest, AnonymityFollowsTheEchoAnswersViaField) {
    const auto http = tinyproxy();
    const auto socks = microsocks();
    ASSERT_TRUE(http && socks);
    struct Case {
        std::optional<QByteArray> via;
        Level throughHttp;
    };
    for (const Case &c : {Case{std::nullopt, Level::high}, Case{QByteArray(), Level::medium},
                          Case{QByteArray("1.1 squid"), Level::low}}) {
        SCOPED_TRACE(c.via.value_or("(none)").toStdString());
        secureServices->setOptions({.via = c.via});
        expectPassed(check(typed(http->port())), TypeProxyEnum::http, c.throughHttp);
        // The SOCKS5 check does not look at Via.
        expectPassed(check(typed(socks->port())), TypeProxyEnum::socks, Level::high);
    }
}

// Each case has its own scale and a fresh peer. The time limit is the unscaled `boundMs` passed
// through TimeScale::ms under that scale, plus 1500 ms of slack.
TEST_F(ProxyCheckerTest, EveryFaultEndsWithinItsBoundAsAFailedResult) {
    using Step = fake::ScriptedPeer::Step;
    struct Case {
        const char *name;
        QList<Step> script;  // none: a closed port
        bool closed;
        std::optional<Login> typedLogin;
        TypeProxyEnum protocol;
        double scale;
        qint64 boundMs;  // unscaled: what the limits on the way add up to
    };
    // The peer's delays stretch with the checker's windows (the sanitizer
    // run stretches every scaled wait).
    const auto real = [](int ms) { return int(ms * test::timeStretch()); };
    // The protocol column shows how the SOCKS5 probe decides. A reply within the later window
    // still counts as socks and then fails, while a reply after both windows leaves the check on
    // http. In the SOCKS5 replies, 05 00 selects no login and 05 02 selects username/password. A
    // connect reply 05 05 is a refusal, and a login status 01 01 is a rejection.
    const Case cases[] = {
        {"closed port", {}, true, std::nullopt, TypeProxyEnum::http, 0.1, 1000},
        {"silent peer", {}, false, std::nullopt, TypeProxyEnum::http, 0.1, 400 + 15000},
        {"garbage peer",
         {{.reply = "\x16garbage\r\n\r\n"}},
         false,
         std::nullopt,
         TypeProxyEnum::http,
         0.1,
         400 + 15000},
        // Judged at twice the real time, so that the windows lie wide apart
        // (the peer's delays are real milliseconds, stretched as the windows
        // are: 600 ms falls between the windows of 400 and 800 ms, 1300 ms
        // after both).
        {"SOCKS5 answering between 200 and 400 ms",
         {{.expectBytes = 3, .reply = QByteArray("\x05\x00", 2), .delayMs = real(600)}},
         false,
         std::nullopt,
         TypeProxyEnum::socks,
         2.0,
         400 + 15000},
        {"SOCKS5 answering after 400 ms",
         {{.expectBytes = 3, .reply = QByteArray("\x05\x00", 2), .delayMs = real(1300), .close = true}},
         false,
         std::nullopt,
         TypeProxyEnum::http,
         2.0,
         400 + 15000},
        {"connect reply 05 05",
         {{.expectBytes = 3, .reply = QByteArray("\x05\x00", 2)},
          {.reply = QByteArray::fromHex("05050001000000000000")}},
         false,
         std::nullopt,
         TypeProxyEnum::socks,
         0.5,
         400 + 15000},
        {"login reply 01 01",
         {{.expectBytes = 3, .reply = QByteArray("\x05\x02", 2)}, {.reply = QByteArray("\x01\x01", 2)}},
         false,
         kLogin,
         TypeProxyEnum::socks,
         0.5,
         400 + 15000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedTimeScale caseScale(c.scale);
        fake::ScriptedPeer peer(c.script);
        ASSERT_TRUE(peer.listen());
        // A closed case checks a free port nobody listens on. The peer is created but never
        // reached.
        const quint16 port = c.closed ? test::freeLocalPort() : peer.port();
        const checkertest::Stopwatch watch;
        const ProxyCheckResultModel result = check(typed(port, c.typedLogin));
        EXPECT_LT(watch.ms(), TimeScale::ms(c.boundMs) + 1500);
        EXPECT_EQ(result.port, port);
        expectFailed(result, c.protocol);
    }
}

// The echo presents a certificate outside the trusted test CA. The TLS handshake through either
// proxy must fail before any request reaches the service, so its request count stays 0.
TEST_F(ProxyCheckerTest, AnEchoWithAnUntrustedCertificateFailsThroughEitherProxy) {
    fake::FakeBackend untrusted;
    ASSERT_TRUE(untrusted.listenTls(fake::TestCertificates::untrusted()));
    new fake::PublicServices(untrusted);
    const test::ScopedEnv echo("TAVRINOR_IP_ECHO_HOST", untrusted.hostPort());
    const auto http = tinyproxy();
    const auto socks = microsocks();
    ASSERT_TRUE(http && socks);
    expectFailed(check(typed(http->port())), TypeProxyEnum::http);
    expectFailed(check(typed(socks->port())), TypeProxyEnum::socks);
    EXPECT_EQ(untrusted.requestCount(), 0);
}

// Nothing may connect, and each case must fail within 200 ms. "abc" reports 0. Out-of-range values
// are reported as typed and not cut to 16 bits: 65536 plus the peer's port would cut to exactly
// the peer's port. processEvents lets any pending incoming connection register before the count.
TEST_F(ProxyCheckerTest, APortOutsideItsRangeIsNeverCutDownAndNothingConnects) {
    // A peer that answers like SOCKS5 on every connection: any connection
    // attempt that reached it would show.
    fake::ScriptedPeer peer({{.expectBytes = 1, .reply = QByteArray("\x05\x00", 2)}});
    ASSERT_TRUE(peer.listen());
    struct Case {
        QString port;
        qint64 expected;
    };
    for (const Case &c : {Case{QStringLiteral("abc"), 0}, Case{QStringLiteral("70000"), 70000},
                          Case{QString::number(65536 + peer.port()), 65536 + peer.port()},
                          Case{QStringLiteral("-1"), -1}, Case{QStringLiteral("0"), 0}}) {
        SCOPED_TRACE(c.port.toStdString());
        const checkertest::Stopwatch watch;
        const ProxyCheckResultModel result = check({.host = QStringLiteral("127.0.0.1"), .port = c.port});
        EXPECT_LT(watch.ms(), 200);
        EXPECT_EQ(result.port, c.expected);
        expectFailed(result, TypeProxyEnum::http);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(peer.connections(), 0);
}

// A 256-byte username cannot fit the login's length byte, so only the probe's greeting 05 01 00 is
// sent.
TEST_F(ProxyCheckerTest, ASocks5LoginTooLongToSendFailsWithoutSendingIt) {
    fake::ScriptedPeer peer({{.expectBytes = 3, .reply = QByteArray("\x05\x02", 2)}});
    ASSERT_TRUE(peer.listen());
    CheckProxyModel model = typed(peer.port(), kLogin);
    model.username = QString(256, QLatin1Char('u'));
    expectFailed(check(model), TypeProxyEnum::socks);
    // Only the probe connected; the check sent nothing.
    ASSERT_EQ(peer.connections(), 1);
    EXPECT_EQ(peer.received().value(0), QByteArray("\x05\x01\x00", 3));

    // With 255 bytes the check goes on. The third connection is the check's own, with greeting 05
    // 02 00 02 (two methods: none and username/password) followed by the login message.
    model.username = QString(255, QLatin1Char('u'));  // the longest that fits is sent
    check(model);
    ASSERT_EQ(peer.connections(), 3);  // probe and check
    EXPECT_EQ(peer.received().value(2),
              QByteArray("\x05\x02\x00\x02", 4) + *Socks5Messages::login(*model.username, *model.password));
}

// Results come back one per model in input order, even with a dead port in the middle. The dead
// port fails with http as the protocol.
TEST_F(ProxyCheckerTest, AListIsCheckedInOrderWithOneResultPerProxy) {
    const auto socks = microsocks();
    const auto http = tinyproxy();
    ASSERT_TRUE(socks && http);
    const quint16 down = test::freeLocalPort();
    const QList<ProxyCheckResultModel> results =
        test::await(ProxyChecker::checkProxyList({typed(socks->port()), typed(down), typed(http->port())}));
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0].port, socks->port());
    expectPassed(results[0], TypeProxyEnum::socks);
    EXPECT_EQ(results[1].port, down);
    expectFailed(results[1], TypeProxyEnum::http);
    EXPECT_EQ(results[2].port, http->port());
    expectPassed(results[2], TypeProxyEnum::http);
}

// The echo as the fake_backend program serves it, in a process of its own.
TEST_F(ProxyCheckerTest, ChecksAgainstTheFakeBackendProgram) {
    // The separate program adds the Via value "1.1 relay", so the HTTP check rates low while
    // SOCKS5, which ignores Via, stays high.
    const auto program = servicesProgram(fake::FakeBackendProcess::Transport::tls,
                                         {QStringLiteral("--via"), QStringLiteral("1.1 relay")});
    ASSERT_TRUE(program);
    const test::ScopedEnv echo("TAVRINOR_IP_ECHO_HOST", program->hostPort());
    const auto http = tinyproxy({.basicAuth = kLogin});
    const auto socks = microsocks(kLogin);
    ASSERT_TRUE(http && socks);
    expectPassed(check(typed(http->port(), kLogin)), TypeProxyEnum::http, Level::low);
    expectPassed(check(typed(socks->port(), kLogin)), TypeProxyEnum::socks, Level::high);
}

}  // namespace
