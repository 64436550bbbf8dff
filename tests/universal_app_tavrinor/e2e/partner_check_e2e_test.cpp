// The partner page and the proxy check in a real window
// (tests/universal_app_tavrinor/e2e/support/): signed in, the Settings tab
// opens on the partner page; "+" makes a coupon; the proxy check
// tries a real HTTP proxy (tinyproxy), a real SOCKS5 proxy with a login
// (microsocks) and a closed port, and the results filter to the invalid one.
// The SOCKS5 password is nowhere in the program's output or its files.
#include <gtest/gtest.h>

#include <QColor>

#include "fixtures/proxy_peers/proxy_peer.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/e2e/support/real_window.h"

namespace {

// The page area: right of the sidebar (88 px) and the panel (376 px).
constexpr int kPageLeft = 88 + 376;
constexpr int kPageRight = 890;
constexpr int kPageMiddle = (kPageLeft + kPageRight) / 2;

class PartnerCheckWindow : public e2e::RealWindow {
protected:
    PartnerCheckWindow() : RealWindow(QStringLiteral("partner_check")) {}

    // The Settings tab, from the top of the sidebar.
    static constexpr int kSettingsTab = 3;

    // The muted grey of the partner rows' controls (anti-aliased on the
    // glass, never as blue as the glass itself).
    static bool isControlGrey(const QColor &c) {
        return std::abs(c.red() - c.green()) < 10 && std::abs(c.green() - c.blue()) < 10 && c.red() > 55 &&
               c.red() < 150;
    }
    // The warning yellow of the settings panel's check buttons (title and icon).
    static bool isCheckButtonInk(const QColor &c) { return c.red() > 200 && c.green() > 150 && c.blue() < 110; }
    // The accent of a protocol chip.
    static bool isChipYellow(const QColor &c) { return c.red() > 220 && c.green() > 170 && c.blue() < 90; }

    // The centre of the Settings panel's block in `row` (from the top,
    // counting from 0): rows of the card's fill, 52 px high, down a column
    // right of their titles (the check buttons above them are glass).
    std::optional<QPoint> blockRow(int row) const { return findRun(88 + 376 - 20 - 40, isFieldFill, row, 40); }

    // The Settings tab, once its panel shows its blocks.
    bool openSettings() {
        return openSidebarTabUntil(
            kSettingsTab, [&] { return blockRow(0).has_value(); }, QStringLiteral("settings"));
    }

    // The coupon row's "+" while the partner has no coupon: its upright
    // stroke, the only run of the controls' grey 10 px long near the rows'
    // right end (the copy controls' strokes are shorter).
    std::optional<QPoint> couponPlus() const {
        for (int x = kPageRight - 40; x > kPageRight - 110; --x)
            if (const auto run = findRun(x, isControlGrey, 0, 10)) return run;
        return std::nullopt;
    }

    // How many echo requests the public services answered.
    int echoes() { return int(backendRequests(QStringLiteral("GET"), QStringLiteral("/json")).size()); }

    // Pixels of `matches` in the page area.
    int pagePixels(const std::function<bool(const QColor &)> &matches) const {
        const QImage image = window();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = kPageLeft; x < kPageRight; ++x) count += matches(image.pixelColor(x, y));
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
    // The Settings tab opens on its first block, "Partner program 10%".
    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(waitForBackend(QStringLiteral("GET"), QStringLiteral("/pp/info")));
    ASSERT_TRUE(waitForBackend(QStringLiteral("GET"), QStringLiteral("/pp/coupons")));
    // The demo partner has no coupon yet: the coupon row offers only "+".
    if (!test::waitUntil([&] { return couponPlus().has_value(); }, kStepMs)) {
        saveStep(QStringLiteral("failed_waiting_for_partner_page"));
        FAIL() << "the partner page never showed its coupon row";
    }
    ASSERT_TRUE(waitForNewScreen(QImage()));
    saveStep(QStringLiteral("partner_page"));

    // "+": one request, the coupons loaded again, the new coupon listed.
    QImage before = window();
    ASSERT_TRUE(clickFound(couponPlus(), "coupon_plus"));
    ASSERT_TRUE(waitForBackend(QStringLiteral("POST"), QStringLiteral("/pp/coupon")));
    ASSERT_TRUE(waitForBackend(QStringLiteral("GET"), QStringLiteral("/pp/coupons"), 2));
    ASSERT_TRUE(waitForScreenChange(before, "coupon"));
    EXPECT_EQ(backendRequests(QStringLiteral("POST"), QStringLiteral("/pp/coupon")).size(), 1u);
    saveStep(QStringLiteral("coupon_created"));

    // "Proxy check" in the panel: the right one of the two check buttons.
    const int checkX = 88 + 20 + 161 + 14 + 161 / 2;
    before = window();
    ASSERT_TRUE(clickFound(findRun(checkX, isCheckButtonInk, 0, 2), "proxy_check_button"));
    ASSERT_TRUE(waitForScreenChange(before, "check_page"));
    // The list field: the first field fill of the page.
    ASSERT_TRUE(clickFound(findRun(kPageMiddle, isFieldFill, 0, 20), "proxy_list_field"));
    const QString list = QStringLiteral("127.0.0.1:%1, 127.0.0.1:%2:%3:%4 127.0.0.1:%5")
                             .arg(tinyproxy->port())
                             .arg(microsocks->port())
                             .arg(user, password)
                             .arg(closedPort);
    before = window();
    ASSERT_TRUE(type(list));
    ASSERT_TRUE(waitForScreenChange(before, "typed_list"));
    saveStep(QStringLiteral("check_form"));

    // Send, the yellow button at the bottom: each proxy reaches the echo,
    // then the results show the two valid ones with their protocols.
    const int echoesBefore = echoes();
    std::optional<QPoint> send;
    for (int n = 0; const auto run = findRun(kPageMiddle, isButtonYellow, n, 20); ++n) send = run;
    before = window();
    ASSERT_TRUE(clickFound(send, "send"));
    ASSERT_TRUE(test::waitUntil([&] { return echoes() >= echoesBefore + 2; }, kStepMs))
        << "the echo was not reached through both proxies";
    ASSERT_TRUE(waitForScreenChange(before, "results"));
    // The protocol chips in the accent ("HTTP", "SOCKS" on the two valid
    // cards; some 650 pixels each): at least two of them.
    ASSERT_TRUE(test::waitUntil([&] { return pagePixels(isChipYellow) > 1200; }, kStepMs)) << "no protocol chips";
    saveStep(QStringLiteral("check_results"));

    // "Invalid 1": the right segment of the switch under the title bar (the
    // switch 20 px in from the page's sides, its segments 3 : 2 : 3 inside
    // 3 px), found just inside the segment's left end, where no label lies.
    const int innerLeft = kPageLeft + 20 + 3;
    const int innerWidth = kPageRight - kPageLeft - 40 - 6;
    const int invalidLeft = innerLeft + innerWidth * 5 / 8;
    const std::optional<QPoint> switchRow = findRun(invalidLeft + 10, isFieldFill, 0, 30);
    const int chipsBefore = pagePixels(isChipYellow);
    before = window();
    ASSERT_TRUE(clickFound(
        switchRow ? std::optional<QPoint>(QPoint(invalidLeft + innerWidth * 3 / 16, switchRow->y())) : std::nullopt,
        "invalid_segment"));
    ASSERT_TRUE(waitForScreenChange(before, "invalid_filter"));
    // One card, the closed port's: at most one chip of the three.
    EXPECT_LT(pagePixels(isChipYellow), chipsBefore / 2);
    saveStep(QStringLiteral("invalid_filter"));

    ASSERT_TRUE(closeWindow());
    ASSERT_TRUE(program.waitForFinished(kStepMs));
    readOutput();
    EXPECT_FALSE(output.contains(password));
    // The output and the files are searched for the password again at the end (TearDown).
}
