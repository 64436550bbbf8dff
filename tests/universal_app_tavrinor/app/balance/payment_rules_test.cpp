/*
 * Checks the balance screen's payment rules with table-driven cases. It covers how method names
 * are picked by language, with the other language as fallback, and how the amount field's text
 * becomes an amount or none. It also covers which asset paths turn into URLs against the backend's
 * address and how dates and amounts are shown. The last test drives a TextInputFormatter, whose
 * leadingMatch pattern keeps only the start of an edit. Each loop wraps its checks in SCOPED_TRACE
 * so that a failure names its case.
 */
#include "universal_app_tavrinor/app/balance/payment_rules.h"

#include <gtest/gtest.h>

#include "universal_app_tavrinor/app/common_widgets/text_field_behaviour.h"

namespace {

// Only the two names are set; the other fields keep their defaults. fromUtf8 keeps the Cyrillic
// literals intact.
PaymentMethodModel named(const char *en, const char *ru) {
    return PaymentMethodModel{.nameEn = QString::fromUtf8(en), .nameRu = QString::fromUtf8(ru)};
}

TEST(PaymentRules, TheSummaryNamesEachMethodInTheLanguageWithTheOtherAsFallback) {
    // The four methods have both names, only Russian, only English and neither. The nameless one
    // is left out of the summary rather than leaving an empty entry between commas.
    const QList<PaymentMethodModel> methods{named("Card", "Карта"), named("", "СБП"), named("Crypto", ""),
                                            named("", "")};
    const struct {
        const char *name;
        QList<PaymentMethodModel> methods;
        bool english;
        const char *summary;
    } cases[] = {
        {"english", methods, true, "Card, СБП, Crypto"},
        {"russian", methods, false, "Карта, СБП, Crypto"},
        {"only empty names", {named("", ""), named("", "")}, true, ""},
        {"no methods", {}, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaymentRules::methodSummary(c.methods, c.english), QString::fromUtf8(c.summary));
    }
    // summary pairs the two name lists by position, so the empty second English name falls back to
    // "СБП".
    EXPECT_EQ(PaymentRules::summary({"Card", ""}, {"Карта", "СБП"}, QStringLiteral("en")), QStringLiteral("Card, СБП"));
    EXPECT_EQ(PaymentRules::summary({"Card"}, {"Карта"}, QStringLiteral("de")), QStringLiteral("Карта"))
        << "any language but English reads Russian, as the rows do";
}

TEST(PaymentRules, TheRowNameHasNoFallbackAndTheDescriptionHasOne) {
    const struct {
        const char *en;
        const char *ru;
        const char *language;
        const char *name;
        const char *description;
    } cases[] = {
        {"Card", "Карта", "en", "Card", "Card"},
        {"Card", "Карта", "ru", "Карта", "Карта"},
        {"", "Карта", "en", "", "Карта"},
        {"Card", "", "ru", "", "Card"},
        {"", "", "en", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.en) + "/" + c.ru + "/" + c.language);
        const QString en = QString::fromUtf8(c.en), ru = QString::fromUtf8(c.ru);
        const QString language = QString::fromUtf8(c.language);
        // name stays in the asked language even when that name is empty, so "", "Карта", "en"
        // gives "". description falls back to the other language and gives "Карта".
        EXPECT_EQ(PaymentRules::name(en, ru, language), QString::fromUtf8(c.name));
        EXPECT_EQ(PaymentRules::description(en, ru, language), QString::fromUtf8(c.description));
    }
}

// What the amount field's text comes to: an amount to pay, or none (nothing
// to pay: the same as an empty field, nothing is sent).
TEST(PaymentRules, TheTopUpAmountOfTheFieldsText) {
    // Dot and comma both work as the decimal sign, and blanks around the number are trimmed
    // ("5,50" gives 5.5). Zero in any spelling, a bare separator, letters and a minus sign all
    // give none.
    const struct {
        const char *typed;
        std::optional<double> amount;
    } cases[] = {
        {"10", 10.0},
        {"5,50", 5.5},
        {" 12.34 ", 12.34},
        {"0.01", 0.01},
        {"007", 7.0},
        {"1.", 1.0},
        {",5", 0.5},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"0.00", std::nullopt},
        {"00,0", std::nullopt},
        {".", std::nullopt},
        {",", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PaymentRules::topUpAmount(QString::fromUtf8(c.typed)), c.amount);
    }
}

TEST(PaymentRules, AssetPathsResolveOnTheBackendsHostAndOtherSchemesAreNone) {
    // The base has a path, query and fragment. Relative paths keep only its scheme and host, so
    // "/img/a.png" and "img/a.png" both resolve to the host's root.
    const QString base = QStringLiteral("https://api.example.test/api/web/v1/1?x=1#top");
    const struct {
        const char *path;
        const char *url;  // "" for none
    } cases[] = {
        {"", ""},
        {"https://cdn.example.test/visa.svg", "https://cdn.example.test/visa.svg"},
        {"http://cdn.example.test/visa.png?v=2", "http://cdn.example.test/visa.png?v=2"},
        {"data:image/png;base64,iVBORw0KGgo=", "data:image/png;base64,iVBORw0KGgo="},
        {"/img/a.png", "https://api.example.test/img/a.png"},
        {"img/a.png", "https://api.example.test/img/a.png"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://cdn.example.test/a.png", ""},
        {"data:text/html,<b>x</b>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<QUrl> url = PaymentRules::resolveBackendAssetUrl(QString::fromUtf8(c.path), base);
        if (*c.url == '\0') {
            EXPECT_FALSE(url.has_value());
        } else {
            ASSERT_TRUE(url.has_value());
            EXPECT_EQ(url->toString(), QString::fromUtf8(c.url));
        }
    }
}

TEST(PaymentRules, AnOperationDateIsFormattedOrShownAsReceived) {
    // ISO text is shown as day.month.year hours:minutes; text that does not parse, empty included,
    // comes back as it was.
    EXPECT_EQ(PaymentRules::operationDate(QStringLiteral("2024-02-01T10:05:00")), QStringLiteral("01.02.2024 10:05"));
    EXPECT_EQ(PaymentRules::operationDate(QStringLiteral("yesterday")), QStringLiteral("yesterday"));
    EXPECT_EQ(PaymentRules::operationDate(QString()), QString());
    EXPECT_EQ(PaymentRules::amountText(QStringLiteral("10.00")), QStringLiteral("$10.00"));
    EXPECT_EQ(PaymentRules::amountText(QString()), QStringLiteral("$"));
}

TEST(TextInputFormatterLeadingMatch, AnEditKeepsOnlyTheLeadingMatch) {
    TextInputFormatter formatter;
    // Digits, then at most one dot or comma, then digits. "1.2." stops before the second dot, and
    // Arabic-Indic digits keep nothing because [0-9] matches ASCII only.
    formatter.setProperty("leadingMatch", QStringLiteral("^[0-9]*[.,]?[0-9]*"));
    const struct {
        const char *edited;
        const char *kept;
    } cases[] = {
        {"12a3", "12"}, {"1.2.", "1.2"}, {"5,50", "5,50"}, {"a1", ""},  {"", ""},
        {"123", "123"}, {".5", ".5"},    {"1.23", "1.23"}, {"١٢٣", ""}, {"12 ", "12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edited);
        EXPECT_EQ(formatter.format(QString::fromUtf8(c.edited)), QString::fromUtf8(c.kept));
    }
}

}  // namespace
