// An own proxy added through the panel's form in a real window
// (tests/universal_app_tavrinor/e2e/support/): a guest enters, opens the form
// from the card's "Add proxy", adds a SOCKS5 proxy at 127.0.0.1 with a user
// and a password, sees it on the card and connects through it. The password
// is nowhere in the program's output or its files.
#include <gtest/gtest.h>

#include <QTest>

#include "universal_app_tavrinor/e2e/support/real_window.h"

namespace {

// Window points: the connect button's centre (as the home test finds it),
// the card's "Add proxy" below it, and in the panel's form the SOCKS5
// segment and the fields by their order.
const QPoint kButton(683, 267);
const QPoint kAddProxy(681, 472);
const QPoint kSocksSegment(397, 91);
const QPoint kFields[] = {{281, 181}, {281, 272}, {281, 363}, {281, 532}};
// The own proxy's port: nothing needs to listen there, the fake daemon only
// reads the profile.
constexpr int kPort = 18934;
const QString kUser = QStringLiteral("own-user");
const QString kPassword = QStringLiteral("Own-Proxy-Secret-31");

class LocalProxyWindow : public e2e::RealWindow {
protected:
    LocalProxyWindow() : RealWindow(QStringLiteral("local_proxy")) {}

    // The panel's column through the form's fields and its button.
    static constexpr int kPanelFieldX = 281;

    // The outbound of the own proxy in a StartService call's profile.
    static nlohmann::json socksOutbound(const nlohmann::json &call) {
        const auto profile =
            nlohmann::json::parse(call["request"].value("configContent", std::string("{}")), nullptr, false);
        if (!profile.is_object()) return {};
        for (const auto &outbound : profile.value("outbounds", nlohmann::json::array()))
            if (outbound.value("type", std::string()) == "socks") return outbound;
        return {};
    }

    // Whether the window shows some of the main yellow within `radius` of
    // `at` (a yellow text such as the card's "Add proxy").
    bool showsYellowNear(QPoint at, QSize radius) const {
        const QImage now = window();
        for (int y = at.y() - radius.height(); y <= at.y() + radius.height(); ++y)
            for (int x = at.x() - radius.width(); x <= at.x() + radius.width(); ++x)
                if (now.valid(x, y) && isButtonYellow(now.pixelColor(x, y))) return true;
        return false;
    }

    // Clicks the n-th text field of the panel's form and types `text`.
    static bool fillField(int n, const QString &text) {
        if (!click(kFields[n])) return false;
        QTest::qWait(150);
        return type(text);
    }
};

}  // namespace

TEST_F(LocalProxyWindow, AGuestAddsASocksProxyAndConnectsThroughIt) {
    addSecret(kPassword);
    ASSERT_TRUE(startProgram()) << output.toStdString();
    ASSERT_TRUE(enterAsGuest());
    ASSERT_TRUE(waitForNewScreen(QImage()));
    saveStep(QStringLiteral("guest_home"));

    // The card's "Add proxy" opens the form in the panel. The home may still
    // be loading its card when it first shows (a busy machine): the click
    // waits for the card's action, and the form for its first field.
    ASSERT_TRUE(test::waitUntil([&] { return showsYellowNear(kAddProxy, QSize(60, 8)); }, kStepMs))
        << "the card never offered \"Add proxy\"";
    QImage before = window();
    ASSERT_TRUE(click(kAddProxy));
    ASSERT_TRUE(waitForNewScreen(before));
    ASSERT_TRUE(test::waitUntil([&] { return isFieldFill(window().pixelColor(kFields[0])); }, kStepMs))
        << "the form never showed";
    saveStep(QStringLiteral("form"));

    // SOCKS5, then the profile name, the server, the port, the user and the password.
    ASSERT_TRUE(click(kSocksSegment));
    ASSERT_TRUE(fillField(0, QStringLiteral("My SOCKS")));
    ASSERT_TRUE(fillField(1, QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(fillField(2, QString::number(kPort)));
    ASSERT_TRUE(fillField(3, kUser));
    // The field's next action moves to the password.
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(type(kPassword));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    // "Add" lies below: the form scrolls.
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(RealWindow::kWindow.x() + kPanelFieldX),
                     QString::number(RealWindow::kWindow.y() + 400)}));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(xdo({QStringLiteral("click"), QStringLiteral("5")}));
    // The scroll is animated: wait for the button to come into view.
    test::waitUntil([&] { return findRun(kPanelFieldX, isButtonYellow, 0, 20).has_value(); }, kStepMs);
    saveStep(QStringLiteral("filled"));
    before = window();
    ASSERT_TRUE(clickFound(findRun(kPanelFieldX, isButtonYellow, 0, 20), "add"));
    ASSERT_TRUE(waitForNewScreen(before));
    saveStep(QStringLiteral("local_proxy"));

    // The card shows it; "ON" connects through it.
    ASSERT_TRUE(click(kButton));
    ASSERT_TRUE(test::waitUntil([&] { return !daemonCalls("StartService").empty(); }, kStepMs)) << "no StartService";
    const nlohmann::json outbound = socksOutbound(daemonCalls("StartService").front());
    EXPECT_EQ(outbound.value("server", std::string()), "127.0.0.1");
    EXPECT_EQ(outbound.value("server_port", 0), kPort);
    EXPECT_EQ(outbound.value("username", std::string()), kUser.toStdString());
    QTest::qWait(500);
    saveStep(QStringLiteral("connected"));
    // The output and the home are searched for the password at the end (TearDown).
}
