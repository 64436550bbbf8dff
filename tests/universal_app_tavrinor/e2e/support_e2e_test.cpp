// The support tickets in a real window (tests/universal_app_tavrinor/e2e/support/):
// signed in, the sidebar's Support entry shows the new-ticket form; a ticket
// is written, sent to the "Refund" department, listed first, opened and
// answered. Then the account signs out and a guest enters: the guest's
// Support lists none of the account's tickets.
#include <gtest/gtest.h>

#include <QColor>
#include <QTest>

#include "universal_app_tavrinor/e2e/support/real_window.h"

namespace {

// The page area: right of the sidebar (88 px) and the ticket panel (376 px),
// inside the workspace's glass panel (14 px from the top and the bottom of
// the frame, which begins 24 px down, and 20 px from the right edge).
constexpr int kPageLeft = 88 + 376;
constexpr int kPageRight = 890 - 20;
constexpr int kPageBottom = 625 - 14;
constexpr int kPageMiddle = (kPageLeft + kPageRight) / 2;
// A column through the form's fields and buttons right of their texts and
// left of the department box's menu icon.
constexpr int kFormColumn = kPageRight - 70;
// A column through the ticket panel's search field and rows.
constexpr int kPanelX = 88 + 376 / 2;
// The sidebar's tabs: a signed-in user's Profile and Support, a guest's Support.
constexpr int kProfileTab = 4;
constexpr int kSupportTab = 5;
constexpr int kGuestSupportTab = 2;
// The reply field and its send icon, at the bottom of the conversation.
const QPoint kReplyField(kPageMiddle - 40, kPageBottom - 25);
const QPoint kReplySend(kPageRight - 8 - 18, kPageBottom - 25);

class SupportWindow : public e2e::RealWindow {
protected:
    SupportWindow() : RealWindow(QStringLiteral("support")) {}

    // The n-th field of the form from the top (subject, department, message):
    // where the form lays them out in this window (the glass around them is
    // too close to their fill to find them by colour).
    static std::optional<QPoint> formField(int n) {
        const int y[] = {152, 248, 410};
        return QPoint(kFormColumn, y[n]);
    }

    // Clicks `at` and waits until the screen changed.
    bool clickAndWait(const std::optional<QPoint> &at, const char *what) {
        const QImage before = window();
        return clickFound(at, what) && waitForNewScreen(before);
    }

    static nlohmann::json bodyOf(const nlohmann::ordered_json &request) {
        return nlohmann::json::parse(request.value("body", std::string()), nullptr, false);
    }

    // The ticket panel's empty state ("No tickets"): a box tinted with a
    // fifth of the accent yellow over the panel's dark glass.
    static bool isEmptyTicketsTint(const QColor &c) {
        return c.red() > c.green() && c.green() > c.blue() + 10 && c.red() - c.blue() > 25 && c.red() < 140;
    }
    bool showsNoTickets() const { return findRun(kPanelX, isEmptyTicketsTint, 0).has_value(); }
};

}  // namespace

TEST_F(SupportWindow, ANewTicketIsSentListedOpenedAndAnswered) {
    ASSERT_TRUE(startProgram()) << output.toStdString();
    ASSERT_TRUE(signIn());

    // The sidebar's Support entry (the last of a signed-in user's six): the
    // ticket panel, empty, beside the new-ticket form with its yellow "Send".
    ASSERT_TRUE(openSidebarTab(kSupportTab));
    if (!test::waitUntil([&] { return findRun(kFormColumn, isButtonYellow, 0).has_value(); }, kStepMs)) {
        saveStep(QStringLiteral("failed_no_send_button"));
        FAIL() << "no Send button";
    }
    ASSERT_TRUE(test::waitUntil([&] { return formField(2).has_value(); }, kStepMs)) << "no form fields";
    saveStep(QStringLiteral("new_ticket"));

    // Subject and message typed.
    ASSERT_TRUE(clickFound(formField(0), "subject"));
    ASSERT_TRUE(type(QStringLiteral("Money back for order 4821")));
    const std::optional<QPoint> message = formField(2);
    ASSERT_TRUE(clickFound(message, "message"));
    ASSERT_TRUE(type(QStringLiteral("The proxy never worked, please return the money.")));
    QTest::qWait(300);

    // The department box opens the sheet of five departments.
    ASSERT_TRUE(clickAndWait(formField(1), "department"));
    QTest::qWait(400);  // the sheet's slide
    saveStep(QStringLiteral("department_sheet"));
    // "Refund", the second row of the sheet (the form behind it is dimmed).
    // The sheet stands at the bottom of the window: "Cancel" last, the five
    // departments above it, "Refund" the second.
    const std::optional<QPoint> refund = QPoint(890 / 2, 625 - 273);
    ASSERT_TRUE(clickAndWait(refund, "refund"));
    QTest::qWait(400);

    // "Send": the ticket reaches the backend with the department's id, and
    // the confirmation stands at the right edge of the window.
    ASSERT_TRUE(clickFound(findRun(kFormColumn, isButtonYellow, 0), "send"));
    ASSERT_TRUE(waitForBackend(QStringLiteral("POST"), QStringLiteral("/ticket")));
    const nlohmann::json sent = bodyOf(backendRequests(QStringLiteral("POST"), QStringLiteral("/ticket")).front());
    EXPECT_EQ(sent.value("title", std::string()), "Money back for order 4821");
    EXPECT_EQ(sent.value("text", std::string()), "The proxy never worked, please return the money.");
    EXPECT_EQ(sent.value("department", 0), 2);
    // The dialog's box: 382 px wide, 40 px from the right edge, centred vertically.
    ASSERT_TRUE(test::waitUntil([&] { return isFieldFill(window().pixelColor(890 - 40 - 20, 625 / 2)); }, kStepMs))
        << "no dialog at the right edge";
    EXPECT_FALSE(isFieldFill(window().pixelColor(890 - 40 - 382 - 20, 625 / 2))) << "the dialog is 382 px wide";
    QTest::qWait(300);
    saveStep(QStringLiteral("ticket_sent"));

    // A click outside closes it; the new ticket is the first row, below the search field.
    ASSERT_TRUE(clickAndWait(QPoint(kPanelX, 560), "outside the dialog"));
    // The first row stands 10 px below the search field.
    const std::optional<QPoint> firstRow = QPoint(kPanelX, 112);
    saveStep(QStringLiteral("ticket_listed"));

    // Opened: its messages are loaded and marked viewed.
    ASSERT_TRUE(clickFound(firstRow, "ticket row"));
    ASSERT_TRUE(waitForBackend(QStringLiteral("GET"), QStringLiteral("/tickets/301/messages")));
    ASSERT_TRUE(waitForBackend(QStringLiteral("POST"), QStringLiteral("/tickets/301/mark-viewed")));
    QTest::qWait(500);
    saveStep(QStringLiteral("chat"));

    // A reply typed and sent with the icon (Enter sends nothing): the backend
    // receives it and the conversation is loaded again with it.
    ASSERT_TRUE(click(kReplyField));
    ASSERT_TRUE(type(QStringLiteral("Thank you, waiting for the refund")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    QTest::qWait(500);
    EXPECT_FALSE(backendReceived(QStringLiteral("POST"), QStringLiteral("/tickets/301/message")));
    const QImage before = window();
    ASSERT_TRUE(click(kReplySend));
    ASSERT_TRUE(waitForBackend(QStringLiteral("POST"), QStringLiteral("/tickets/301/message")));
    const nlohmann::json reply =
        bodyOf(backendRequests(QStringLiteral("POST"), QStringLiteral("/tickets/301/message")).front());
    EXPECT_EQ(reply.value("text", std::string()), "Thank you, waiting for the refund");
    ASSERT_TRUE(waitForBackend(QStringLiteral("GET"), QStringLiteral("/tickets/301/messages"), 2));
    ASSERT_TRUE(waitForNewScreen(before));
    QTest::qWait(500);
    saveStep(QStringLiteral("reply_sent"));

    // The profile's "Log out": the sign-in view.
    ASSERT_TRUE(openSidebarTab(kProfileTab));
    ASSERT_TRUE(logOutFromProfilePanel());
    ASSERT_TRUE(waitForNewScreen(QImage()));
    saveStep(QStringLiteral("signed_out"));

    // A guest's Support: the new-ticket form beside "No tickets"; the guest's
    // own first page was asked for and refused (no session).
    ASSERT_TRUE(tapGuestLink());
    ASSERT_TRUE(test::waitUntil([&] { return sidebarTabs().size() == 3; }, kStepMs))
        << "the sidebar shows " << sidebarTabs().size() << " tabs";
    const int ticketPages = int(backendRequests(QStringLiteral("GET"), QStringLiteral("/tickets")).size());
    ASSERT_TRUE(openSidebarTabUntil(
        kGuestSupportTab, [&] { return showsNoTickets(); }, QStringLiteral("guest_support")))
        << "the guest's Support does not show \"No tickets\"";
    ASSERT_TRUE(waitForBackend(QStringLiteral("GET"), QStringLiteral("/tickets"), ticketPages + 1));
    QTest::qWait(500);
    EXPECT_TRUE(showsNoTickets()) << "a late answer filled the list";
    EXPECT_FALSE(isFieldFill(window().pixelColor(kPanelX, 112))) << "a ticket row under the search field";
    saveStep(QStringLiteral("guest_support"));
}
