/*
 * Checks what the generator made of the fixture tables. Texts keep characters outside ASCII,
 * escapes and braces that are not parameters. A text with parameters becomes a function that
 * places them in each language's own order. Fixture::Tr exposes parameterless texts as properties
 * and parameterised ones as invokable methods, and emits changed only when the catalogue really
 * switches.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QSignalSpy>

#include "fixture/tr.h"

// The fixture tables (fixtures/valid_*.tsv) compiled by the generator.
namespace {

using Fixture::AppLocalizations;

TEST(GeneratedCatalogue, TextsSurviveByteForByte) {
    const AppLocalizations &en = AppLocalizations::english();
    const AppLocalizations &ru = AppLocalizations::russian();
    EXPECT_EQ(en.wifi().toUtf8(), QByteArray("another mobile or Wi\xE2\x80\x91"
                                             "Fi network."));  // U+2011
    EXPECT_EQ(ru.deleted().toUtf8(),
              QByteArray("\xD0\xA3\xD0\xB4\xD0\xB0\xD0\xBB\xD1\x91\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5"));
    EXPECT_EQ(en.twoLines(), QStringLiteral("Try using\nanother network."));
    EXPECT_EQ(ru.twoLines(), QStringLiteral("Попробуйте\nдругую сеть."));
    EXPECT_EQ(en.escapes(), QStringLiteral("tab\there, back\\slash, \"quotes\"?\?="));
    EXPECT_EQ(ru.escapes(), QStringLiteral("таб\tздесь, обратная\\черта, «кавычки»?\?="));
    EXPECT_EQ(en.emoji().toUtf8(), QByteArray("Globe \xF0\x9F\x8C\x8D"));  // outside the BMP
    // Braces that name no parameter, empty ones included, stay in the text as written.
    EXPECT_EQ(ru.braces(), QStringLiteral("{не параметр и } {}"));
    EXPECT_EQ(en.localeName(), QStringLiteral("en"));
    EXPECT_EQ(ru.localeName(), QStringLiteral("ru"));
}

TEST(GeneratedCatalogue, ParametersAreFilledInEachLanguagesOrder) {
    EXPECT_EQ(AppLocalizations::english().daysLeft(QStringLiteral("3"), QStringLiteral("30")),
              QStringLiteral("3 days left of 30"));
    // Russian uses the second argument first, so the arguments are placed by meaning, not by the
    // order of the call.
    EXPECT_EQ(AppLocalizations::russian().daysLeft(QStringLiteral("3"), QStringLiteral("30")),
              QStringLiteral("из 30 осталось 3 дн."));
}

TEST(GeneratedCatalogue, TrHasAPropertyPerTextAndSignalsOncePerSwitch) {
    Fixture::Tr tr(AppLocalizations::russian());
    // The spy is made before both switches, so it counts every emission.
    QSignalSpy changed(&tr, &Fixture::Tr::changed);
    EXPECT_EQ(tr.property("deleted").toString(), QStringLiteral("Удалённые"));
    EXPECT_EQ(tr.property("language").toString(), QStringLiteral("ru"));
    EXPECT_FALSE(tr.property("daysLeft").isValid());  // a text with parameters is a function

    tr.setLocalizations(AppLocalizations::english());
    // A count of one after two calls shows that setting the current catalogue again is silent.
    tr.setLocalizations(AppLocalizations::english());  // the same catalogue: no signal
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(tr.property("deleted").toString(), QStringLiteral("Deleted"));
    QString result;
    // daysLeft is called by name through the meta-object, the way QML reaches it.
    ASSERT_TRUE(QMetaObject::invokeMethod(&tr, "daysLeft", Q_RETURN_ARG(QString, result),
                                          Q_ARG(QString, QStringLiteral("1")), Q_ARG(QString, QStringLiteral("2"))));
    EXPECT_EQ(result, QStringLiteral("1 days left of 2"));
}

}  // namespace
