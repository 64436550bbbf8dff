// The proxy panel's list in a real window (tests/universal_app_tavrinor/e2e/
// support/): signed in, the second proxy picked from the list with "Select",
// then the home page's button connects through it.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "universal_app_tavrinor/e2e/support/real_window.h"

namespace {

// The panel (right of the sidebar's 88 px, 388 wide): the second row of the
// list, and "Select" across the panel's foot.
const QPoint kSecondRow(300, 187);
const QPoint kConnectButton(683, 267);

class ProxyListWindow : public e2e::RealWindow {
protected:
    ProxyListWindow() : RealWindow(QStringLiteral("proxy_list")) {}

    // The rows' yellow type badges down the panel's left part.
    int rowsShown() const {
        const QImage image = window();
        int rows = 0;
        bool inBadge = false;
        for (int y = 60; y < std::min(image.height(), 420); ++y) {
            bool yellow = false;
            for (int x = 180; x < 230 && !yellow; x += 2) yellow = isButtonYellow(image.pixelColor(x, y));
            if (yellow && !inBadge) ++rows;
            inBadge = yellow;
        }
        return rows;
    }

    // The yellow of "Select" in the panel's lowest 120 px.
    std::optional<QPoint> selectButton() const {
        const QImage image = window();
        for (int y = image.height() - 20; y > image.height() - 140; --y)
            for (int x = 150; x < 420; x += 6)
                if (isButtonYellow(image.pixelColor(x, y))) return QPoint(x + 20, y);
        return std::nullopt;
    }
};

}  // namespace

TEST_F(ProxyListWindow, TheSecondProxyPickedFromTheListIsTheOneConnected) {
    ASSERT_TRUE(startProgram()) << output.toStdString();
    ASSERT_TRUE(signIn());
    // The list filled: the yellow type badges of its rows.
    ASSERT_TRUE(test::waitUntil([&] { return rowsShown() >= 3; }, kStepMs)) << "no rows";
    QTest::qWait(500);
    saveStep(QStringLiteral("signed_in"));

    ASSERT_TRUE(click(kSecondRow));
    ASSERT_TRUE(test::waitUntil([&] { return selectButton().has_value(); }, kStepMs)) << "no Select";
    saveStep(QStringLiteral("second_row"));
    ASSERT_TRUE(clickFound(selectButton(), "Select"));
    ASSERT_TRUE(test::waitUntil([&] { return !selectButton().has_value(); }, kStepMs)) << "Select stayed";
    QTest::qWait(500);
    saveStep(QStringLiteral("pick_proxy"));

    ASSERT_TRUE(click(kConnectButton));
    ASSERT_TRUE(test::waitUntil([&] { return !daemonCalls("StartService").empty(); }, kStepMs)) << "no StartService";
    const auto profile = nlohmann::json::parse(
        daemonCalls("StartService").front()["request"].value("configContent", std::string("{}")), nullptr, false);
    // The selector "proxy" starts on the chosen proxy's outbound.
    std::string chosen;
    for (const auto &outbound : profile.value("outbounds", nlohmann::json::array()))
        if (outbound.value("tag", std::string()) == "proxy" && outbound.contains("outbounds") &&
            !outbound["outbounds"].empty())
            chosen = outbound.value("default", outbound["outbounds"][0].get<std::string>());
    EXPECT_EQ(chosen, "http-102");
    QTest::qWait(1000);
    saveStep(QStringLiteral("on"));
    // The output and the files are searched for the secrets at the end (TearDown).
}
