/*
 * Checks TextForm's text for single values and builder output, and the records made with
 * TAVRINOR_RECORD: their toString, equality, qHash and copyWith. Each record lists its fields in
 * the macro, and the expected strings give the fields in that order.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <cmath>
#include <limits>

#include "shared/enums/tags_color.h"
#include "shared/record.h"
#include "shared/text_form.h"

// Global, so qHash on them is found the way it is for the real records.
struct TextFormInner {
    qint64 id = 0;
    QString name{};
    TAVRINOR_RECORD(TextFormInner, id, name)
};

struct TextFormSample {
    qint64 id = 0;
    QString text{};
    double amount = 0;
    bool flag = false;
    TagsColor color = TagsColor::green;
    QList<QString> words{};
    QList<TextFormInner> inners{};
    std::optional<TextFormInner> maybe{};
    TAVRINOR_RECORD(TextFormSample, id, text, amount, flag, color, words, inners, maybe)

    struct Changes {
        std::optional<qint64> id{};
        std::optional<QString> text{};
        std::optional<double> amount{};
        std::optional<bool> flag{};
        std::optional<TagsColor> color{};
        std::optional<QList<QString>> words{};
        std::optional<QList<TextFormInner>> inners{};
        // An optional of optional lets copyWith tell an untouched field (empty outer) from one set
        // to no value (outer holding an empty optional), which the check of maybe below relies on.
        std::optional<std::optional<TextFormInner>> maybe{};
        TAVRINOR_CHANGES(id, text, amount, flag, color, words, inners, maybe)
    };
    TextFormSample copyWith(const Changes &changes) const { return Record::copyWith(*this, changes); }
};

TEST(TextForm, Numbers) {
    // The table shows the number form: whole values keep a trailing .0 and minus zero keeps its
    // sign, 1e20 is written out in full while 1e21 switches to exponent form, 1.5e-7 uses an
    // exponent but 0.000001 does not, and 1/3 gets sixteen digits.
    const QList<std::pair<double, QString>> cases{
        {12.5, "12.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {100.0, "100.0"},
        {-3.0, "-3.0"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456789.125, "123456789.125"},
        {1e20, "100000000000000000000.0"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto &[value, text] : cases) EXPECT_EQ(TextForm::number(value), text) << value;
}

TEST(TextForm, Values) {
    EXPECT_EQ(TextForm::value(QString()), "");
    EXPECT_EQ(TextForm::value(qint64(-5)), "-5");
    EXPECT_EQ(TextForm::value(true), "true");
    EXPECT_EQ(TextForm::value(TagsColor::red), "TagsColor.red");
    EXPECT_EQ(TextForm::value(QList<qint64>{}), "[]");
    EXPECT_EQ(TextForm::value(QList<QString>{"a", "b"}), "[a, b]");
    EXPECT_EQ(TextForm::value(std::optional<qint64>{}), "null");
    EXPECT_EQ(TextFormBuilder("Empty").build(), "Empty()");
    // An empty QString prints as nothing after the colon, not as quotes or null; null is used for
    // an empty optional.
    EXPECT_EQ(TextFormBuilder("P").field("a", 1.0).field("b", QString()).build(), "P(a: 1.0, b: )");
}

TEST(Record, TextFormEqualityAndHash) {
    const TextFormSample empty;
    EXPECT_EQ(empty.toString(),
              "TextFormSample(id: 0, text: , amount: 0.0, flag: false, color: TagsColor.green, words: [], inners: [], "
              "maybe: null)");
    const TextFormSample full{.id = 7,
                              .text = "x",
                              .amount = 2.25,
                              .flag = true,
                              .color = TagsColor::orange,
                              .words = {"a", "b"},
                              .inners = {TextFormInner{1, "one"}, TextFormInner{2, ""}},
                              .maybe = TextFormInner{3, "three"}};
    EXPECT_EQ(full.toString(),
              "TextFormSample(id: 7, text: x, amount: 2.25, flag: true, color: TagsColor.orange, words: [a, b], "
              "inners: [TextFormInner(id: 1, name: one), TextFormInner(id: 2, name: )], maybe: TextFormInner(id: 3, "
              "name: three))");

    TextFormSample same = full;
    EXPECT_EQ(same, full);
    EXPECT_EQ(qHash(same, 0), qHash(full, 0));
    TextFormSample reordered = full;
    // Swapping two list items changes both equality and hash, so lists compare in order.
    reordered.inners = {TextFormInner{2, ""}, TextFormInner{1, "one"}};
    EXPECT_NE(reordered, full);
    EXPECT_NE(qHash(reordered, 0), qHash(full, 0));
    // Clearing maybe through copyWith gives a record unequal to full, so an inner empty optional
    // is applied rather than taken as no change.
    EXPECT_NE(full, full.copyWith({.maybe = std::optional<TextFormInner>{}}));

    // The lookup by an equal copy needs qHash and == to agree, which the checks above establish.
    QHash<TextFormSample, int> table{{full, 1}};
    EXPECT_EQ(table.value(same), 1);
    EXPECT_FALSE(table.contains(empty));
}

TEST(Record, CopyWithReplacesOnlyGivenFields) {
    const TextFormSample base{.id = 1, .text = "t", .words = {"w"}, .inners = {TextFormInner{1, "i"}}};
    const TextFormSample changed = base.copyWith({.text = QString("u"), .color = TagsColor::blue});
    EXPECT_EQ(changed.text, "u");
    EXPECT_EQ(changed.color, TagsColor::blue);
    // Setting the two fields back to their old values gives back base, so copyWith leaves every
    // field not given as it was.
    EXPECT_EQ(changed.copyWith({.text = QString("t"), .color = TagsColor::green}), base);
    EXPECT_EQ(base.copyWith({}), base);
}
