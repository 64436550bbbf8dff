// The partner page and the proxy check in a real window
// (tests/universal_app_tavrinor/e2e/support/): signed in, the Settings tab
// opens the partner page; "+" makes a coupon; the proxy check tries a real
// HTTP proxy (tinyproxy), a real SOCKS5 proxy with a login (microsocks) and
// a closed port, and the results filter to the invalid one.
#include <gtest/gtest.h>

#include <QTest>

#include "fixtures/proxy_peers/proxy_peer.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/e2e/support/real_window.h"

namespace {

// The page area: right of the sidebar (88 px) and the panel (376 px).
constexpr int kPageLeft = 88 + 376;
constexpr int kPageRight = 890;

class PartnerCheckWindow : public e2e::RealWindow {
protected:
    PartnerCheckWindow() : RealWindow(QStringLiteral("partner_check")) {}

    // The muted grey of the partner rows' controls.
    static bool isControlGrey(const QColor &c) {
        return std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 16 && c.red() > 70 &&
               c.red() < 150;
    }
    // The yellow of the settings panel's check buttons (title and icon).
    static bool isCheckButtonInk(const QColor &c) { return c.red() > 200 && c.green() > 150 && c.blue() < 110; }

    // How many echo requests the public services answered.
    int echoes() {
        int count = 0;
        for (const auto &request : backend.requests()) count += request.value("path", std::string()) == "/json";
        return count;
    }

    bool waitForScreenChange(const QImage &before, const char *what) {
        if (waitForNewScreen(before)) return true;
        saveStep(QStringLiteral("failed_waiting_for_") + QLatin1String(what));
        return false;
    }
};

}  // namespace

TEST_F(PartnerCheckWindow, PartnerPageCouponAndProxyCheck) {
    QString error;
    const auto tinyproxy = fake::ProxyPeer::tinyproxy({}, &error);
    ASSERT_TRUE(tinyproxy) << error.toStdString();
    const QString user = QStringLiteral("checker");
    const QString password = QStringLiteral("socks-pass-4b71e");
    const auto microsocks = fake::ProxyPeer::microsocks(fake::ProxyPeer::Login{user, password}, &error);
    ASSERT_TRUE(microsocks) << error.toStdString();
    addSecret(password);
    const quint16 closedPort = test::freeLocalPort();

    ASSERT_TRUE(startProgram()) << output.toStdString();
    ASSERT_TRUE(signIn());

    // The Settings tab (the seventh) opens "Partner program 10%".
    const auto tabs = sidebarTabs();
    ASSERT_GE(tabs.size(), 7u);
    ASSERT_TRUE(openSidebarTab(6));
    ASSERT_TRUE(waitForBackend(QStringLiteral("GET"), QStringLiteral("/pp/info")));
    ASSERT_TRUE(waitForBackend(QStringLiteral("GET"), QStringLiteral("/pp/coupons")));
    QTest::qWait(800);  // the page settles
    saveStep(QStringLiteral("partner_page"));

    // "+": the last control of the coupon rows, found on the page's right edge.
    const int plusX = kPageRight - 20 - 20 - 20 - 9;
    const QImage beforeCoupon = window();
    int rows = 0;
    std::optional<QPoint> plus;
    while (const auto run = findRun(plusX, isControlGrey, rows++, 3)) plus = run;
    ASSERT_TRUE(clickFound(plus, "coupon_plus"));
    ASSERT_TRUE(waitForBackend(QStringLiteral("POST"), QStringLiteral("/pp/coupon")));
    ASSERT_TRUE(waitForBackend(QStringLiteral("GET"), QStringLiteral("/pp/coupons"), 2));
    ASSERT_TRUE(waitForScreenChange(beforeCoupon, "coupon"));
    saveStep(QStringLiteral("coupon_created"));

    // "Proxy check" in the panel: the right one of the two check buttons.
    const int checkX = 88 + 376 / 2 + 7 + 161 / 2;
    const QImage beforeCheck = window();
    ASSERT_TRUE(clickFound(findRun(checkX, isCheckButtonInk, 0, 2), "proxy_check_button"));
    ASSERT_TRUE(waitForScreenChange(beforeCheck, "check_page"));
    // The list field: the first field fill of the page.
    ASSERT_TRUE(clickFound(findRun((kPageLeft + kPageRight) / 2, isFieldFill, 0, 20), "proxy_list_field"));
    ASSERT_TRUE(type(QStringLiteral("127.0.0.1:%1, 127.0.0.1:%2:%3:%4 127.0.0.1:%5")
                         .arg(tinyproxy->port())
                         .arg(microsocks->port())
                         .arg(user, password)
                         .arg(closedPort)));
    QTest::qWait(400);
    saveStep(QStringLiteral("check_form"));

    // Send: the yellow button at the bottom; then the results.
    const int before = echoes();
    const QImage beforeSend = window();
    std::optional<QPoint> send;
    for (int n = 0; const auto run = findRun((kPageLeft + kPageRight) / 2, isButtonYellow, n, 20); ++n) send = run;
    ASSERT_TRUE(clickFound(send, "send"));
    ASSERT_TRUE(test::waitUntil([&] { return echoes() >= before + 2; }, kStepMs)) << "the echo was not reached twice";
    ASSERT_TRUE(waitForScreenChange(beforeSend, "results"));
    QTest::qWait(600);
    saveStep(QStringLiteral("check_results"));

    // "Invalid 1": the right segment of the switch under the title bar.
    const QImage beforeFilter = window();
    const int invalidX = kPageRight - 20 - (kPageRight - kPageLeft - 40) * 3 / 16;
    ASSERT_TRUE(clickFound(findRun(invalidX, isFieldFill, 0, 20), "invalid_segment"));
    ASSERT_TRUE(waitForScreenChange(beforeFilter, "invalid_filter"));
    saveStep(QStringLiteral("invalid_filter"));

    ASSERT_TRUE(closeWindow());
    ASSERT_TRUE(program.waitForFinished(kStepMs));
    EXPECT_FALSE(output.contains(password));
    // The output and the files are searched for the password at the end (TearDown).
}
