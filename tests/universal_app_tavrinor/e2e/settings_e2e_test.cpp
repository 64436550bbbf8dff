// The settings pages in a real window (tests/universal_app_tavrinor/e2e/support/):
// signed in, the Settings tab's blocks open the allowed IPs, tags and
// language pages; an address and a tag are added and the language switched.
#include <gtest/gtest.h>

#include <QColor>
#include <QTest>

#include "universal_app_tavrinor/e2e/support/real_window.h"

namespace {

// The page area: right of the sidebar and the Settings panel, to the
// window's right edge; the settings pages' glass ends 20 px before it.
constexpr int kPageLeft = 88 + 376;
constexpr int kPageRight = 890 - 20;
constexpr int kPageMiddle = (kPageLeft + kPageRight) / 2;
// A column through the page's field and button left of their texts.
constexpr int kControlsX = kPageLeft + 40;

class SettingsWindow : public e2e::RealWindow {
protected:
    SettingsWindow() : RealWindow(QStringLiteral("settings")) {}

    // The Settings tab, from the top of the sidebar.
    static constexpr int kSettingsTab = 3;
    // The blocks' rows for a signed-in user.
    static constexpr int kAllowedIps = 3;
    static constexpr int kTags = 4;
    static constexpr int kLanguage = 7;

    // The red of a tag chosen red (the swatch's and the chip text's).
    static bool isTagRed(const QColor &c) { return c.red() > 200 && c.green() < 90 && c.blue() < 100; }

    // The centre of the Settings panel's block in `row` (from the top,
    // counting from 0): partner programme, proxy type, notifications,
    // allowed IPs, tags, FAQ, contact us, language, ...
    std::optional<QPoint> blockRow(int row) const;

    // The Settings tab, once its panel shows its blocks.
    bool openSettings() {
        return openSidebarTabUntil(
            kSettingsTab, [&] { return blockRow(0).has_value(); }, QStringLiteral("settings"));
    }

    // Clicks a block of the Settings panel and waits for its page.
    bool openBlock(int row, const char *what) {
        const QImage before = window();
        if (!clickFound(blockRow(row), what) || !waitForNewScreen(before)) return false;
        QTest::qWait(500);  // the page settles in its place
        return true;
    }

    // The page's text field (its fill) and its yellow button, found on the screen.
    // The button is the yellow run; the field (44 high) stands 16 px above
    // the button (50 high). The background can be as dark as a field's fill.
    std::optional<QPoint> pageButton() const { return findRun(kControlsX, isButtonYellow, 0, 30); }
    std::optional<QPoint> pageField() const {
        const std::optional<QPoint> button = pageButton();
        if (!button) return std::nullopt;
        const QPoint field(kControlsX, button->y() - 25 - 16 - 22);
        if (!isFieldFill(window().pixelColor(field))) return std::nullopt;
        return field;
    }

    // Types into the page's field, then presses its button.
    bool typeAndAdd(const QString &text) {
        if (!clickFound(pageField(), "the page's field")) return false;
        QTest::qWait(200);  // the field takes the focus
        if (!type(text)) return false;
        return clickFound(pageButton(), "the page's button");
    }

    // The middle of the red swatch on the field's row.
    std::optional<QPoint> redSwatch(int y) const {
        const QImage image = window();
        int first = -1, last = -1;
        for (int x = kPageMiddle; x < kPageRight; ++x)
            if (isTagRed(image.pixelColor(x, y))) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) return std::nullopt;
        return QPoint((first + last) / 2, y);
    }

    // Pixels of `matches` in the chip area above the page's field.
    int pixelsAboveField(const std::function<bool(const QColor &)> &matches) const {
        const std::optional<QPoint> field = pageField();
        if (!field) return 0;
        const QImage image = window();
        int count = 0;
        for (int y = 30; y < field->y() - 40; ++y)
            for (int x = kPageLeft; x < kPageRight; ++x)
                if (matches(image.pixelColor(x, y))) ++count;
        return count;
    }
};

// The Settings panel's blocks are rows of the card's fill, 52 px high with
// 1 px between them; the n-th such run down a column right of their titles
// (the check buttons above them are narrower than the panel).
std::optional<QPoint> SettingsWindow::blockRow(int row) const {
    constexpr int kBlocksX = 88 + 376 - 20 - 40;
    return findRun(kBlocksX, isFieldFill, row, 40);
}

TEST_F(SettingsWindow, AllowedIpsTagsAndLanguage) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openSettings());
    EXPECT_EQ(preferences().value("TavrinorLocalization", "en"), "en") << "the run starts in English";

    // Settings → "Allowed IPs".
    ASSERT_TRUE(openBlock(kAllowedIps, "Allowed IPs"));
    saveStep(QStringLiteral("allowed_ips"));

    // An address, "Add": the backend gets it, the list is loaded again and shows it.
    const int listsBefore = int(backendRequests(QStringLiteral("GET"), QStringLiteral("/accessips")).size());
    QImage before = window();
    ASSERT_TRUE(typeAndAdd(QStringLiteral("203.0.113.*")));
    if (!waitForBackend(QStringLiteral("PUT"), QStringLiteral("/accessips"))) {
        saveStep(QStringLiteral("failed_adding_the_address"));
        FAIL() << "no address was sent";
    }
    const auto puts = backendRequests(QStringLiteral("PUT"), QStringLiteral("/accessips"));
    EXPECT_EQ(puts.size(), 1u) << "one press, one request";
    EXPECT_NE(puts.front().dump().find("203.0.113.*"), std::string::npos) << puts.front().dump();
    ASSERT_TRUE(waitForBackend(QStringLiteral("GET"), QStringLiteral("/accessips"), listsBefore + 1));
    ASSERT_TRUE(waitForNewScreen(before));
    saveStep(QStringLiteral("ip_added"));

    // Tags: a name, the red swatch inside the field, "Add": the chip in red.
    ASSERT_TRUE(openBlock(kTags, "Tags"));
    const std::optional<QPoint> field = pageField();
    ASSERT_TRUE(clickFound(field, "the tag's field"));
    QTest::qWait(200);
    ASSERT_TRUE(type(QStringLiteral("scraping")));
    // The swatches sit inside the field at its right end: the red one, found on the screen.
    ASSERT_TRUE(clickFound(redSwatch(field->y()), "the red swatch"));
    const int redBefore = pixelsAboveField(isTagRed);
    before = window();
    ASSERT_TRUE(clickFound(pageButton(), "Add"));
    ASSERT_TRUE(waitForBackend(QStringLiteral("PUT"), QStringLiteral("/tags")));
    const auto tagPuts = backendRequests(QStringLiteral("PUT"), QStringLiteral("/tags"));
    ASSERT_EQ(tagPuts.size(), 1u);
    const std::string tagBody = tagPuts.front().value("body", std::string());
    EXPECT_NE(tagBody.find("\"color\":\"red\""), std::string::npos) << tagBody;
    EXPECT_TRUE(test::waitUntil([&] { return pixelsAboveField(isTagRed) > redBefore + 20; }, kStepMs))
        << "the chip is drawn in red";
    saveStep(QStringLiteral("tag_added"));

    // "Language" → "Русский": the window turns Russian and the choice is stored.
    ASSERT_TRUE(openBlock(kLanguage, "Language"));
    before = window();
    // The first row: 14 px of inset, 25 to the first line, then a row of 50.
    ASSERT_TRUE(click(QPoint(kPageMiddle, 14 + 25 + 1 + 25 + 24)));
    ASSERT_TRUE(waitForPreference(QStringLiteral("TavrinorLocalization"), nlohmann::json("ru")));
    ASSERT_TRUE(waitForNewScreen(before));
    saveStep(QStringLiteral("language_russian"));
}

}  // namespace
