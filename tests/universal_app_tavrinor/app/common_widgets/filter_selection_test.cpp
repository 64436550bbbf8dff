/*
 * Tests FilterSelection, the selection model behind filter chips. It covers toggling in single and
 * multi-select with an optional maximum, and add and remove with an equality function written in
 * JavaScript. It also covers taking the first chips for a row and building country rows grouped by
 * initial letter. Properties are set through setProperty, as QML would set them.
 */
#include "universal_app_tavrinor/app/common_widgets/filter_selection.h"

#include <gtest/gtest.h>

#include <QJSEngine>
#include <QQmlEngine>

namespace {

QVariantList list(std::initializer_list<const char *> items) {
    QVariantList out;
    for (const char *item : items) out.append(QString::fromLatin1(item));
    return out;
}

// initial goes in through setItems before the taps are applied; selected is the expected order
// afterwards.
struct ToggleCase {
    const char *name;
    bool multiSelect;
    int maximum;
    std::initializer_list<const char *> initial;
    std::initializer_list<const char *> taps;
    std::initializer_list<const char *> selected;
};

// With a maximum of 2, tapping d, b, f leaves b, f because the oldest is dropped. Tapping a
// selected item removes it first, so a, b then a, c gives b, c with nothing dropped.
const ToggleCase kToggleCases[] = {
    {"single select replaces", false, 0, {"a"}, {"c"}, {"c"}},
    {"single select keeps the selected one", false, 0, {"a"}, {"a", "a"}, {"a"}},
    {"multi-select adds and removes", true, 0, {}, {"a", "b", "a"}, {"b"}},
    {"a maximum drops the oldest", true, 2, {}, {"d", "b", "f"}, {"b", "f"}},
    {"removing makes room without dropping", true, 2, {"a", "b"}, {"a", "c"}, {"b", "c"}},
};

class FilterToggle : public testing::TestWithParam<ToggleCase> {};

TEST_P(FilterToggle, LeavesTheExpectedSelection) {
    const ToggleCase &c = GetParam();
    FilterSelection selection;
    selection.setProperty("multiSelect", c.multiSelect);
    selection.setProperty("maximum", c.maximum);
    selection.setItems(list(c.initial));
    for (const char *tap : c.taps) selection.toggle(QString::fromLatin1(tap));
    EXPECT_EQ(selection.items(), list(c.selected));
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterToggle, testing::ValuesIn(kToggleCases), [](const auto &info) {
    std::string name = info.param.name;
    for (char &ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(FilterSelectionTest, AddStopsAtTheMaximumAndRefusesAnEqualItem) {
    QJSEngine engine;
    FilterSelection selection;
    // Keeps the JS engine from deleting the stack-owned selection when it wraps the object.
    QQmlEngine::setObjectOwnership(&selection, QQmlEngine::CppOwnership);
    engine.newQObject(&selection);  // the equality function runs in this engine
    selection.setProperty("maximum", 2);
    // Equality compares only id, so sameId counts as a duplicate of first even though its ip
    // differs.
    selection.setProperty(
        "equality", QVariant::fromValue(engine.evaluate(QStringLiteral("(function (a, b) { return a.id === b.id })"))));
    const QVariantMap first{{QStringLiteral("id"), 1}, {QStringLiteral("ip"), QStringLiteral("10.0.0.1")}};
    const QVariantMap sameId{{QStringLiteral("id"), 1}, {QStringLiteral("ip"), QStringLiteral("changed")}};
    const QVariantMap second{{QStringLiteral("id"), 2}};
    const QVariantMap third{{QStringLiteral("id"), 3}};
    EXPECT_TRUE(selection.add(first));
    EXPECT_FALSE(selection.add(sameId));
    EXPECT_TRUE(selection.add(second));
    EXPECT_TRUE(selection.full());
    // At the maximum, add refuses the new item instead of dropping the oldest as toggle does.
    EXPECT_FALSE(selection.add(third));
    selection.remove(sameId);  // every item equal to it
    EXPECT_EQ(selection.items(), QVariantList{second});
    EXPECT_FALSE(selection.full());
}

TEST(FilterSelectionTest, RowChipsAreTheFirstItemsInOrder) {
    EXPECT_EQ(FilterSelection::rowChips(list({"a", "b", "c", "d"}), 3), list({"a", "b", "c"}));
    EXPECT_EQ(FilterSelection::rowChips(list({"a", "b"}), 3), list({"a", "b"}));
}

TEST(FilterSelectionTest, CountryRowsAreSortedByNameWithALetterWhereItChanges) {
    QVariantList countries;
    // Rows come sorted by nameEn. letter is set only on the first row of each initial, so Austria
    // and Great Britain get "".
    for (const char *name : {"Germany", "Austria", "Great Britain", "Australia", "France"})
        countries.append(QVariantMap{{QStringLiteral("nameEn"), QString::fromLatin1(name)}});
    QStringList names, letters;
    for (const QVariant &row : FilterSelection::countryRows(countries)) {
        names.append(row.toMap()[QStringLiteral("country")].toMap()[QStringLiteral("nameEn")].toString());
        letters.append(row.toMap()[QStringLiteral("letter")].toString());
    }
    EXPECT_EQ(names, QStringList({"Australia", "Austria", "France", "Germany", "Great Britain"}));
    EXPECT_EQ(letters, QStringList({"A", "", "F", "G", ""}));
}

}  // namespace
