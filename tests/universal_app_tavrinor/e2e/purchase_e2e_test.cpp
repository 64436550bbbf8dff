// A purchase in a real window (tests/universal_app_tavrinor/e2e/support/):
// signed in on the demo backend, the Buy tab's card, the order form, a
// country, the demo coupon and "Buy proxy"; the Orders tab then lists it.
#include <gtest/gtest.h>

#include <QColor>
#include <QRect>
#include <QTest>
#include <algorithm>

#include "tests/fixtures/fake_backend/demo_data.h"
#include "universal_app_tavrinor/e2e/support/real_window.h"

using fake::kDemoCoupon;

namespace {

// Where the Buy tab's controls lie in the 890 x 625 window: the cards in the
// panel right of the sidebar, the order form (and the countries in its
// place) at the right, the form's button at its foot.
const QPoint kSecondCardSelect(277, 381);
const QPoint kCountryRow(683, 86);
const QPoint kSecondCountry(683, 187);
const QPoint kCouponField(760, 435);
// The right end of the "Price per unit" row, where its amount is.
const QRect kPricePerUnit(790, 374, 72, 16);
const QPoint kButton(683, 575);
// A point of the button's fill, left of its label.
const QPoint kButtonFill(530, 560);

class PurchaseWindow : public e2e::RealWindow {
protected:
    PurchaseWindow() : RealWindow(QStringLiteral("purchase")) {}

    // The green of "Apply coupon".
    static bool isGreen(const QColor &c) { return c.green() - std::max(c.red(), c.blue()) > 40; }

    // Waits until the form's button shows `colour`; a picture named after
    // `what` is kept when it never does.
    bool waitForButton(bool (*colour)(const QColor &), const char *what) {
        if (test::waitUntil([&] { return colour(window().pixelColor(kButtonFill)); }, kStepMs)) return true;
        const QColor seen = window().pixelColor(kButtonFill);
        saveStep(QStringLiteral("failed_waiting_for_") + QLatin1String(what));
        ADD_FAILURE() << "the button never showed " << what << " (seen " << seen.red() << ", " << seen.green() << ", "
                      << seen.blue() << ")";
        return false;
    }
};

}  // namespace

TEST_F(PurchaseWindow, BuyWithTheDemoCouponThenSeeTheOrder) {
    ASSERT_TRUE(startProgram()) << output.toStdString();
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(test::waitUntil([&] { return sidebarTabs().size() >= 4; }, kStepMs))
        << "the sidebar shows " << sidebarTabs().size() << " tabs";
    ASSERT_TRUE(waitForNewScreen(QImage()));
    saveStep(QStringLiteral("home"));
    ASSERT_TRUE(openSidebarTab(1));
    // The cards and the first card's form beside them.
    ASSERT_TRUE(waitForButton(isButtonYellow, "the_form"));
    ASSERT_TRUE(waitForNewScreen(QImage()));
    saveStep(QStringLiteral("buy_tab"));
    // The price of one proxy shows with the form, before any change of it.
    const auto pricePerUnitInk = [&] {
        const QImage image = window();
        int white = 0;
        for (int y = kPricePerUnit.top(); y <= kPricePerUnit.bottom(); ++y)
            for (int x = kPricePerUnit.left(); x <= kPricePerUnit.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                white += c.red() > 180 && c.green() > 180 && c.blue() > 180;
            }
        return white;
    };
    EXPECT_GT(pricePerUnitInk(), 10) << "no price per unit";

    // The second card's "Select": the form of that type.
    QImage before = window();
    ASSERT_TRUE(click(kSecondCardSelect));
    ASSERT_TRUE(waitForNewScreen(before));
    saveStep(QStringLiteral("card_selected"));

    // The country row opens the countries; a tick and "Confirm" lead back.
    before = window();
    ASSERT_TRUE(click(kCountryRow));
    ASSERT_TRUE(waitForNewScreen(before));
    saveStep(QStringLiteral("countries"));
    before = window();
    ASSERT_TRUE(click(kSecondCountry));
    ASSERT_TRUE(waitForNewScreen(before));
    saveStep(QStringLiteral("country_ticked"));
    before = window();
    ASSERT_TRUE(click(kButton));
    ASSERT_TRUE(waitForNewScreen(before));
    saveStep(QStringLiteral("country_confirmed"));

    // The demo coupon typed: the button turns green ("Apply coupon"); its
    // tap asks for the price with the coupon.
    ASSERT_TRUE(click(kCouponField));
    ASSERT_TRUE(type(QString::fromLatin1(kDemoCoupon)));
    ASSERT_TRUE(waitForButton(isGreen, "apply_coupon"));
    saveStep(QStringLiteral("coupon_typed"));
    const auto withCoupon = [&] {
        int count = 0;
        for (const auto &request : backendRequests(QStringLiteral("POST"), QStringLiteral("/order/amounts")))
            count += QString::fromStdString(request.value("body", std::string())).contains(kDemoCoupon);
        return count;
    };
    before = window();
    ASSERT_TRUE(click(kButton));
    ASSERT_TRUE(test::waitUntil([&] { return withCoupon() == 1; }, kStepMs)) << "no price asked with the coupon";
    // Applied: the field cleared, the button yellow again ("Buy proxy").
    ASSERT_TRUE(waitForButton(isButtonYellow, "buy_proxy"));
    ASSERT_TRUE(waitForNewScreen(before));
    saveStep(QStringLiteral("coupon_applied"));

    // "Buy proxy": one order carrying the coupon, then the lists again, and
    // the Orders tab.
    before = window();
    ASSERT_TRUE(click(kButton));
    ASSERT_TRUE(waitForBackend(QStringLiteral("POST"), QStringLiteral("/order"))) << "no order placed";
    const auto orders = backendRequests(QStringLiteral("POST"), QStringLiteral("/order"));
    ASSERT_EQ(orders.size(), 1u);
    const auto item = nlohmann::json::parse(orders.front().value("body", std::string()), nullptr, false);
    ASSERT_TRUE(item.is_object()) << orders.front().dump();
    EXPECT_EQ(item.value("coupon", std::string()), kDemoCoupon) << item.dump();
    EXPECT_EQ(item.value("country", std::string()), "de") << item.dump();
    EXPECT_EQ(item.value("quantity", 0), 1) << item.dump();
    ASSERT_TRUE(waitForNewScreen(before));
    QTest::qWait(300);  // the snack bar comes a turn later
    saveStep(QStringLiteral("purchase"));

    // After the order the lists are asked again (at once, so in any order on
    // the wire): the proxies, the MTProto proxies, the account with its
    // balance and the orders.
    const auto askedAfter = [&] {
        std::vector<std::string> paths;
        bool placed = false;
        for (const auto &request : backend.requests()) {
            const auto path = request.value("path", std::string());
            if (request.value("method", std::string()) == "POST" && path.ends_with("/order"))
                placed = true;
            else if (placed && request.value("method", std::string()) == "GET")
                paths.push_back(path.substr(path.rfind('/')));
        }
        return paths;
    };
    const auto hasAll = [&] {
        const auto paths = askedAfter();
        return std::ranges::all_of(std::vector<std::string>{"/proxies", "/mtproxies", "/user", "/orders"},
                                   [&](const std::string &end) { return std::ranges::count(paths, end) > 0; });
    };
    EXPECT_TRUE(test::waitUntil(hasAll, kStepMs)) << "not all lists were asked again";

    // The Orders tab shows the order the backend now lists first.
    ASSERT_TRUE(waitForNewScreen(QImage()));
    saveStep(QStringLiteral("orders"));
    // "Proxy purchased!" follows the coupon's message in the snack bar.
    const QRect snackBar(290, 578, 310, 36);
    const QImage couponMessage = window().copy(snackBar);
    EXPECT_TRUE(test::waitUntil([&] { return window().copy(snackBar) != couponMessage; }, kStepMs));
    QTest::qWait(300);
    saveStep(QStringLiteral("proxy_purchased"));
    EXPECT_EQ(orders.size(), backendRequests(QStringLiteral("POST"), QStringLiteral("/order")).size());
}
