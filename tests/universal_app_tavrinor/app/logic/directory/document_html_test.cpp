/*
 * Tests the HTML helpers behind document and answer pages. A parameterised table pins down how
 * stripInlineStyles removes quoted style attributes, and documentHtml is checked for its single
 * white-on-transparent rule. The DocumentLinks fixture registers a recording opener, so openLink
 * and FaqLinks::open can be checked for which links they pass on and for the error snack bar they
 * show when a link is not opened, first in English and then in Russian.
 */
#include "universal_app_tavrinor/app/logic/directory/document_html.h"

#include <gtest/gtest.h>

#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/common_widgets/faq_links.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/platform/external_url_opener.h"
#include "universal_app_tavrinor/support/recording_url_opener.h"

namespace {

// One table row: name becomes the test's name suffix, html is the input and stripped the exact
// expected output.
struct StripCase {
    const char *name;
    QString html;
    QString stripped;
};

class StripInlineStyles : public ::testing::TestWithParam<StripCase> {};

// Exact equality also pins the blanks removed with the attribute: in the row
// BetweenOtherAttributes, `<p id='a' style='b' title="c">` loses the blank before style, giving
// `<p id='a' title="c">`.
TEST_P(StripInlineStyles, RemovesEveryStyleAttributeAndNothingElse) {
    EXPECT_EQ(stripInlineStyles(GetParam().html), GetParam().stripped);
}

// Together these rows set the rule. The match ignores case and takes the blanks before "style" and
// around "=". The value must be quoted and closed by the same quote, and the other quote kind may
// appear inside it. The match does not look at tags, so text and data-style are cut too. An
// unquoted or unclosed value is left as it is.
const StripCase cases[] = {
    {"DoubleQuotes", R"(<p style="color: #000">x</p>)", "<p>x</p>"},
    {"SingleQuotes", R"(<p style='color: #000'>x</p>)", "<p>x</p>"},
    {"CapitalsInSingleQuotes", R"(<P STYLE='COLOR: RED'>x</P>)", "<P>x</P>"},
    {"MixedCase", R"(<span StYlE="a">x</span>)", "<span>x</span>"},
    {"BlanksAroundTheEquals", "<p \t style \n= \"a\">x</p>", "<p>x</p>"},
    {"OtherAttributesKept", R"(<a href="https://example.com/x" style="color:red" class="c">x</a>)",
     R"(<a href="https://example.com/x" class="c">x</a>)"},
    {"BetweenOtherAttributes", R"(<p id='a' style='b' title="c">x</p>)", R"(<p id='a' title="c">x</p>)"},
    {"EveryOccurrence", R"(<p style="a"><b style='b'>x</b></p>)", "<p><b>x</b></p>"},
    // Also inside a longer attribute name or in the text itself.
    {"InsideALongerName", R"(<p data-style="a">x</p>)", "<p data->x</p>"},
    {"InTheText", R"(<p>Write style = "bold" here</p>)", "<p>Write here</p>"},
    {"TheOtherQuoteInsideTheValue", R"(<p style="font-family: 'Arial'">x</p>)", "<p>x</p>"},
    {"NoValueInQuotesStays", "<p style=bold>x</p>", "<p style=bold>x</p>"},
    {"AnUnclosedValueStays", R"(<p style="a>x</p>)", R"(<p style="a>x</p>)"},
    {"NoStyle", "<p>plain</p>", "<p>plain</p>"},
    {"Empty", "", ""},
};

// gtest takes each row's name as the test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, StripInlineStyles, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The input's own colour must be gone after stripping, so that only the added rule colours the
// text.
TEST(DocumentHtml, TheDocumentGetsOneRuleOfWhiteTextOnTransparent) {
    const QString html = DocumentHtml::documentHtml(R"(<p style="color: black">x</p>)");
    EXPECT_TRUE(html.contains("* { color: #FFFFFF; background-color: transparent; }"));
    EXPECT_TRUE(html.contains("<body><p>x</p></body>"));
    EXPECT_FALSE(html.contains("black"));
}

class DocumentLinks : public storetest::StoreTest {
protected:
    // Registers the recording opener as the ExternalUrlOpener singleton after the store fixture's
    // setup, so every link that is passed on lands in opener->opened.
    void SetUp() override {
        StoreTest::SetUp();
        serviceLocator().registerSingleton<ExternalUrlOpener>(opener);
    }
    std::shared_ptr<apptest::RecordingUrlOpener> opener = std::make_shared<apptest::RecordingUrlOpener>();
};

// The scheme check ignores case, as JavaScript shows, and an https link with no host is refused,
// as is a relative path. None of the refused links reaches the opener, and only the two accepted
// ones are recorded, in call order.
TEST_F(DocumentLinks, OnlyTheAllowedSchemesReachTheOpener) {
    for (const char *refused : {"javascript:alert(1)", "file:///etc/passwd", "JavaScript:alert(1)", "data:text/html,x",
                                "https://", "relative/page.html"})
        EXPECT_FALSE(DocumentHtml::openLink(QString::fromLatin1(refused))) << refused;
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_TRUE(DocumentHtml::openLink(QStringLiteral("https://example.com/terms")));
    EXPECT_TRUE(DocumentHtml::openLink(QStringLiteral("mailto:support@example.com")));
    EXPECT_EQ(opener->opened, (QStringList{"https://example.com/terms", "mailto:support@example.com"}));
}

// A link that cannot be opened (the system refuses it or has no program for
// it, or its scheme is never opened) is reported as the payment page reports
// it, in the language of that moment; an opened one says nothing.
TEST_F(DocumentLinks, ALinkThatCannotBeOpenedIsReportedForThreeSeconds) {
    // Both entry points must report a failed link the same way, so each case below runs through
    // each of them.
    const struct {
        const char *name;
        bool (*open)(const QString &);
    } openers[] = {{"a document's link", &DocumentHtml::openLink}, {"an answer's link", &FaqLinks::open}};
    // answer is what the opener returns and throws makes it throw. reported means open should
    // return false and exactly one snack bar is expected.
    const struct {
        const char *name;
        const char *link;
        bool answer;
        bool throws;
        bool reported;
    } cases[] = {
        {"opened", "https://example.com/terms", true, false, false},
        {"refused by the system", "https://example.com/terms", false, false, true},
        {"no program for it", "mailto:support@example.com", true, true, true},
        {"a scheme never opened", "javascript:alert(1)", true, false, true},
    };
    for (const auto &opener : openers) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(opener.name) + ", " + c.name);
            // The loop variable opener hides the fixture member, so this-> is needed to reach the
            // recording opener.
            this->opener->answer = c.answer;
            this->opener->throws = c.throws;
            // Clears both the shown snack bars and the recorded list, so each case sees only its
            // own report.
            navigation().snackBars()->clear();
            snackBars.clear();
            EXPECT_EQ(opener.open(QString::fromLatin1(c.link)), !c.reported);
            // Settles before comparing, so a snack bar shown after open returns is still counted.
            settle();
            const std::vector<storetest::ShownSnackBar> expected =
                c.reported ? std::vector<storetest::ShownSnackBar>{{"Failed to open link", "error", 3}}
                           : std::vector<storetest::ShownSnackBar>{};
            EXPECT_EQ(snackBars, expected);
        }
    }

    // After a switch to Russian the same failure shows Russian text, so the message is taken in
    // the language of the moment it is reported.
    navigation().snackBars()->clear();
    snackBars.clear();
    test::await(get<LocaleService>()->changeLocalization(LocaleEnum::ru));
    opener->answer = false;
    EXPECT_FALSE(DocumentHtml::openLink(QStringLiteral("https://example.com/terms")));
    EXPECT_EQ(snackBars, (std::vector<storetest::ShownSnackBar>{{"Не удалось открыть ссылку", "error", 3}}));
}

}  // namespace
