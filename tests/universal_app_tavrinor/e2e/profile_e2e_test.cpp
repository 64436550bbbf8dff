// The settings and profile panels in a real window (tests/universal_app_tavrinor/e2e/support/):
// the settings panel, a password change from the profile's account page, a
// top-up handed to the browser and the refresh when the user comes back, and
// the sign-out.
#include <gtest/gtest.h>

#include <QColor>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <memory>

#include "universal_app_tavrinor/e2e/support/real_window.h"

namespace {

// The sidebar's tabs of a signed-in user, from the top.
constexpr int kSettingsTab = 3;
constexpr int kProfileTab = 4;
// The profile tab's centre: the sidebar's fifth tab.
const QPoint kProfileTabCentre(43, 428);
// The new password: typed twice, never to be found in the clear afterwards.
const QString kNewPassword = QStringLiteral("Fresh2Secret9");

// The frame: the sidebar's 88 px, then the 376 px panel, then the page; 24 px
// below the top. A column through the panel's rows, right of their titles
// and left of their arrows, and one through the page's left part.
constexpr int kPanelRowsX = 88 + 280;
// A column through the panel's buttons left of their labels.
constexpr int kPanelButtonsX = 88 + 72;
// The password page's controls, below the page's top: the two fields and "Apply".
constexpr int kFieldX = 88 + 376 + 100;
// "Change password" on the account page.
const QPoint kChangePasswordButton(88 + 376 + 130, 139);
const QPoint kNewPasswordField(kFieldX, 131);
const QPoint kRepeatPasswordField(kFieldX, 214);
const QPoint kApplyButton(kFieldX, 285);

// The top-up pages stand in the page area (from x 464 to the window's right
// edge) in a column 20 px in from either side: a column through its left
// part, clear of the "$" and of the scroll bar.
constexpr int kPageColumnX = 88 + 376 + 120;
// The first payment system's tile below the amount field's middle: the
// field's lower half, 15 px, the "Payment systems" heading, 14 px, half a tile.
constexpr int kFirstSystemBelowAmount = 106;
// The methods page below its "Back": the chosen system's tile, the search
// field, then the first method's row (the glass tile matches the fields'
// fill as well, so the row is where the page lays it out).
const QPoint kFirstMethod(kPageColumnX, 235);

class ProfileWindow : public e2e::RealWindow {
protected:
    ProfileWindow() : RealWindow(QStringLiteral("profile")) { addSecret(kNewPassword); }

    // Clicks `at` (when found) and waits until the screen changed.
    bool tap(const std::optional<QPoint> &at, const char *what) {
        const QImage before = window();
        if (!clickFound(at, what)) return false;
        if (waitForNewScreen(before)) return true;
        saveStep(QStringLiteral("failed_after_") + QLatin1String(what));
        ADD_FAILURE() << "nothing changed after tapping " << what;
        return false;
    }

    // The profile panel's n-th entry row, from the top (the rows are the
    // cards' fill, as the text fields are).
    std::optional<QPoint> entryRow(int n) const { return findRun(kPanelRowsX, isFieldFill, n); }

    // Waits until `find` finds its control; a picture named after `what` when it never does.
    std::optional<QPoint> waitToFind(const std::function<std::optional<QPoint>()> &find, const char *what) {
        std::optional<QPoint> found;
        if (test::waitUntil([&] { return (found = find()).has_value(); }, kStepMs)) return found;
        saveStep(QStringLiteral("failed_finding_") + QLatin1String(what));
        ADD_FAILURE() << "no " << what << " on the screen";
        return std::nullopt;
    }

    // Whether the sidebar's tab `index` shows the accent of the selected tab.
    bool tabSelected(int index) const {
        const std::vector<QPoint> tabs = sidebarTabs();
        if (int(tabs.size()) <= index) return false;
        const QImage image = window();
        const QPoint centre = tabs[size_t(index)];
        int accent = 0;
        for (int y = centre.y() - 15; y <= centre.y() + 15; ++y)
            for (int x = centre.x() - 25; x <= centre.x() + 25; ++x) {
                const QColor c = image.pixelColor(x, y);
                accent += c.red() > 200 && c.green() > 150 && c.blue() < 120;
            }
        return accent > 20;
    }

    // The green strip of a success snack bar, at the window's foot.
    bool showsSuccessSnackBar() const {
        const QImage image = window();
        for (int y = image.height() - 60; y < image.height(); ++y)
            for (int x = kWindow.width() / 4; x < kWindow.width() * 3 / 4; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.green() > 170 && c.red() < 130 && c.blue() < 150 && c.green() - c.red() > 60) return true;
            }
        return false;
    }

    // How often the program logged that it turned `state` ("inactive", "resumed").
    int lifecycleLines(const QString &state) {
        readOutput();
        return int(output.count(QStringLiteral("The application is ") + state));
    }
    // Waits until the program logged `state` more than `seen` times.
    bool waitForLifecycle(const QString &state, int seen) {
        return test::waitUntil([&] { return lifecycleLines(state) > seen; }, kStepMs);
    }
    // Another window takes the focus, until the program turned inactive,
    // and gives it back, until the program resumed.
    bool goAwayAndBack() {
        const int inactive = lifecycleLines(QStringLiteral("inactive"));
        const int resumed = lifecycleLines(QStringLiteral("resumed"));
        if (!takeFocus() || !waitForLifecycle(QStringLiteral("inactive"), inactive)) {
            ADD_FAILURE() << "the program never turned inactive";
            return false;
        }
        if (!giveFocusBack() || !waitForLifecycle(QStringLiteral("resumed"), resumed)) {
            ADD_FAILURE() << "the program never resumed";
            return false;
        }
        return true;
    }

    // GET "/user" (the balance and the account) and the first page of the operations.
    int userRequests() { return int(backendRequests(QStringLiteral("GET"), QStringLiteral("/user")).size()); }
    int firstOperationPages() {
        int count = 0;
        for (const auto &request : backendRequests(QStringLiteral("GET"), QStringLiteral("/payments")))
            for (const auto &pair : request.value("query", nlohmann::ordered_json::array()))
                count += pair.size() == 2 && pair[0] == "offset" && pair[1] == "0";
        return count;
    }

    // What a browser does with the payment page: one visit, which credits the balance.
    bool visitInTheBrowser(const QString &url) {
        QNetworkAccessManager browser;
        QNetworkRequest request{QUrl(url)};
        request.setSslConfiguration(backend.sslConfiguration());
        std::unique_ptr<QNetworkReply> reply(browser.get(request));
        test::waitUntil([&] { return reply->isFinished(); }, kStepMs);
        return reply->isFinished() && reply->error() == QNetworkReply::NoError;
    }
};

}  // namespace

TEST_F(ProfileWindow, SettingsPanelPasswordChangeTopUpAndSignOut) {
    ASSERT_TRUE(startProgram()) << output.toStdString();
    ASSERT_TRUE(signIn());

    // The settings tab, once the home page has settled (a tap before that
    // may go nowhere): the check buttons, the blocks, the version line.
    ASSERT_TRUE(test::waitUntil([&] { return int(sidebarTabs().size()) > kSettingsTab; }, kStepMs))
        << (saveStep(QStringLiteral("failed_signing_in")), "no sidebar");
    ASSERT_TRUE(waitForNewScreen(QImage()));
    ASSERT_TRUE(openSidebarTab(kSettingsTab));
    ASSERT_TRUE(test::waitUntil([&] { return tabSelected(kSettingsTab); }, kStepMs))
        << (saveStep(QStringLiteral("failed_opening_settings")), "the settings tab is not selected");
    ASSERT_TRUE(waitForNewScreen(QImage()));
    saveStep(QStringLiteral("settings_panel"));

    // Profile → "Profile": the account page with the login row and "Change password".
    ASSERT_TRUE(tap(kProfileTabCentre, "profile_tab"));
    ASSERT_TRUE(test::waitUntil([&] { return tabSelected(kProfileTab); }, kStepMs))
        << (saveStep(QStringLiteral("failed_opening_profile")), "the profile tab is not selected");
    ASSERT_TRUE(tap(waitToFind([&] { return entryRow(1); }, "profile_entry"), "profile_entry"));
    ASSERT_TRUE(tap(kChangePasswordButton, "change_password"));

    // The new password typed twice, "Apply": the backend receives it once.
    ASSERT_TRUE(click(kNewPasswordField) && type(kNewPassword));
    ASSERT_TRUE(click(kRepeatPasswordField) && type(kNewPassword));
    ASSERT_TRUE(click(kApplyButton));
    ASSERT_TRUE(waitForBackend(QStringLiteral("POST"), QStringLiteral("/set-password")))
        << (saveStep(QStringLiteral("failed_applying")), "no password sent");
    const auto sent = backendRequests(QStringLiteral("POST"), QStringLiteral("/set-password"));
    ASSERT_EQ(sent.size(), 1u);
    const auto body = nlohmann::json::parse(sent[0].value("body", std::string("{}")), nullptr, false);
    EXPECT_EQ(body.value("password", std::string()), kNewPassword.toStdString());
    // The answer's snack bar comes 2 s after the backend's.
    ASSERT_TRUE(test::waitUntil([&] { return showsSuccessSnackBar(); }, kStepMs))
        << (saveStep(QStringLiteral("failed_waiting_for_the_answer")), "no snack bar");
    ASSERT_TRUE(waitForNewScreen(QImage()));
    saveStep(QStringLiteral("password_applied"));

    // "Top up" (the panel's yellow button): the top-up page; 10 dollars and
    // the "Card" system: its methods.
    ASSERT_TRUE(tap(findRun(kPanelButtonsX, isButtonYellow, 0), "top_up"));
    const auto amount = waitToFind([&] { return findRun(kPageColumnX, isFieldFill, 0); }, "amount_field");
    ASSERT_TRUE(amount.has_value());
    ASSERT_TRUE(click(*amount) && type(QStringLiteral("10")));
    ASSERT_TRUE(tap(QPoint(kPageColumnX, amount->y() + kFirstSystemBelowAmount), "card_system"));
    saveStep(QStringLiteral("top_up"));

    // The method, then "Pay": the backend makes a payment of 1000 cents and
    // its page goes to the browser (the recording opener).
    ASSERT_TRUE(tap(kFirstMethod, "bank_card"));
    // The page itself stays as it is: what follows is the backend's log and the opener's.
    ASSERT_TRUE(clickFound(waitToFind([&] { return findRun(kPageColumnX, isButtonYellow, 0); }, "pay"), "pay"));
    ASSERT_TRUE(waitForBackend(QStringLiteral("POST"), QStringLiteral("/payment")))
        << (saveStep(QStringLiteral("failed_paying")), "no payment asked for");
    const auto payments = backendRequests(QStringLiteral("POST"), QStringLiteral("/payment"));
    ASSERT_EQ(payments.size(), 1u);
    const auto payment = nlohmann::json::parse(payments[0].value("body", std::string("{}")), nullptr, false);
    ASSERT_TRUE(payment.is_object() && payment.contains("amount")) << payments[0].dump();
    EXPECT_EQ(payment["amount"], 1000) << payments[0].dump();
    ASSERT_TRUE(test::waitUntil([&] { return !openedUrls().isEmpty(); }, kStepMs))
        << (saveStep(QStringLiteral("failed_opening_the_payment")), "nothing opened");
    const QRegularExpression paymentPage(
        QStringLiteral("^https://127\\.0\\.0\\.1:%1/pay/demo/\\d+$").arg(backend.port()));
    ASSERT_EQ(openedUrls().size(), 1) << openedUrls().join(' ').toStdString();
    EXPECT_TRUE(paymentPage.match(openedUrls().front()).hasMatch()) << openedUrls().front().toStdString();
    saveStep(QStringLiteral("payment_opened"));

    // Paid in the browser; back in the program: the balance and the first
    // page of the operations once, and a second return asks for nothing.
    ASSERT_TRUE(visitInTheBrowser(openedUrls().front()));
    const int users = userRequests(), firstPages = firstOperationPages();
    QImage before = window();
    ASSERT_TRUE(goAwayAndBack());
    ASSERT_TRUE(test::waitUntil([&] { return userRequests() > users && firstOperationPages() > firstPages; }, kStepMs))
        << (saveStep(QStringLiteral("failed_refreshing")), "no refresh after the return");
    ASSERT_TRUE(waitForNewScreen(before)) << "the new balance never showed";
    saveStep(QStringLiteral("returned"));
    ASSERT_TRUE(goAwayAndBack());

    // "Log out" → "Yes": the sign-in view.
    before = window();
    ASSERT_TRUE(logOutFromProfilePanel());
    ASSERT_TRUE(waitForNewScreen(before));
    saveStep(QStringLiteral("signed_out"));

    // The second return asked for nothing (its requests had all the sign-out's time to come).
    EXPECT_EQ(userRequests(), users + 1);
    EXPECT_EQ(firstOperationPages(), firstPages + 1);
}
