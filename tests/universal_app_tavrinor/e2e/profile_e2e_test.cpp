// The settings and profile panels in a real window (tests/universal_app_tavrinor/e2e/support/):
// the settings panel, a password change from the profile's account page, and
// the sign-out.
#include <gtest/gtest.h>

#include <QTest>

#include "universal_app_tavrinor/e2e/support/real_window.h"

namespace {

// The sidebar's tabs of a signed-in user, from the top.
constexpr int kSettingsTab = 3;
// The profile tab's centre: the sidebar's fifth tab.
const QPoint kProfileTabCentre(43, 428);
// The new password: typed twice, never to be found in the clear afterwards.
const QString kNewPassword = QStringLiteral("Fresh2Secret9");

// The frame: the sidebar's 88 px, then the 376 px panel, then the page; 24 px
// below the top. A column through the panel's rows, right of their titles
// and left of their arrows, and one through the page's left part.
constexpr int kPanelCentreX = 88 + 188;
constexpr int kPanelRowsX = 88 + 280;
// The password page's controls, below the page's top: the two fields and "Apply".
constexpr int kFieldX = 88 + 376 + 100;
// "Change password" on the account page.
const QPoint kChangePasswordButton(88 + 376 + 130, 139);
const QPoint kNewPasswordField(kFieldX, 131);
const QPoint kRepeatPasswordField(kFieldX, 214);
const QPoint kApplyButton(kFieldX, 285);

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
};

}  // namespace

TEST_F(ProfileWindow, SettingsPanelPasswordChangeAndSignOut) {
    ASSERT_TRUE(startProgram()) << output.toStdString();
    ASSERT_TRUE(signIn());

    // The settings tab: the check buttons, the blocks, the version line.
    ASSERT_TRUE(openSidebarTab(kSettingsTab));
    QTest::qWait(400);
    saveStep(QStringLiteral("settings_panel"));

    // Profile → "Profile": the account page with the login row and "Change password".
    ASSERT_TRUE(tap(kProfileTabCentre, "profile_tab"));
    QTest::qWait(400);
    ASSERT_TRUE(tap(entryRow(1), "profile_entry"));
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
    QTest::qWait(2500);  // the answer's snack bar comes 2 s after the backend's
    saveStep(QStringLiteral("password_applied"));

    // "Log out" → "Yes" (the sheet's upper button, over the yellow "No"): the sign-in view.
    ASSERT_TRUE(tap(entryRow(2), "log_out"));
    // The lowest yellow button: "Top up" lies dimmed under the sheet's barrier.
    std::optional<QPoint> no;
    test::waitUntil([&] {
        for (int n = 0; const auto run = findRun(kPanelCentreX, isButtonYellow, n); ++n) no = run;
        return no && no->y() > 400;
    });
    ASSERT_TRUE(no.has_value()) << (saveStep(QStringLiteral("failed_finding_no")), "no sheet");
    ASSERT_TRUE(click(QPoint(no->x(), no->y() - 66)));
    ASSERT_TRUE(test::waitUntil([&] { return sidebarTabs().empty(); }, kStepMs))
        << (saveStep(QStringLiteral("failed_signing_out")), "still signed in");
    QTest::qWait(400);
    saveStep(QStringLiteral("signed_out"));
}
