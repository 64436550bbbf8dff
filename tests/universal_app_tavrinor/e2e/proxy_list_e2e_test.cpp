// The proxy panel's list in a real window (tests/universal_app_tavrinor/e2e/
// support/): signed in, the second proxy picked from the list with "Select",
// then the home page's button connects through it.
#include <gtest/gtest.h>

#include <QTest>

#include "universal_app_tavrinor/e2e/support/real_window.h"

namespace {

// The panel (right of the sidebar's 88 px, 388 wide): the second row of the
// list, and "Select" across the panel's foot.
const QPoint kSecondRow(230, 170);
const QPoint kConnectButton(683, 267);

class ProxyListWindow : public e2e::RealWindow {
protected:
    ProxyListWindow() : RealWindow(QStringLiteral("proxy_list")) {}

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
    QTest::qWait(1500);  // the list and the card settle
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
    std::string chosen;
    for (const auto &outbound : profile.value("outbounds", nlohmann::json::array()))
        if (outbound.value("type", std::string()) == "selector") chosen = outbound.value("default", std::string());
    EXPECT_EQ(chosen, "http-102");
    QTest::qWait(1000);
    saveStep(QStringLiteral("on"));
    // The output and the files are searched for the secrets at the end (TearDown).
}
