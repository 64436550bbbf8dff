/*
 * Checks the text-field state object that stores and QML share. Its textChanged signal fires only
 * on a real change and carries the new text. A QProperty bound to its bindable text recomputes on
 * every edit. A write through the meta-object acts like setText. Focus runs as requests out to the
 * field, and the field reports its focus back in.
 */
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TEST(TextFieldStateTest, TextSignalsEachChangeOnceWithTheNewText) {
    TextFieldState field;
    QSignalSpy changes(&field, &TextFieldState::textChanged);

    field.setText(QStringLiteral("a"));
    field.setText(QStringLiteral("a"));  // the same text: nothing
    field.setText(QStringLiteral("ab"));
    field.clear();
    field.clear();

    // Of the five writes, only three change the text: "a", then "ab", then the first clear to
    // empty. The repeated "a" and the second clear emit nothing.
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0][0].toString(), QStringLiteral("a"));
    EXPECT_EQ(changes[1][0].toString(), QStringLiteral("ab"));
    EXPECT_EQ(changes[2][0].toString(), QString());
    EXPECT_TRUE(field.text().isEmpty());
}

TEST(TextFieldStateTest, AStoreValueBoundOnTheTextFollowsEveryEdit) {
    TextFieldState field;
    QProperty<QString> withoutSpaces;
    // The binding reads bindableText(), so the QProperty re-evaluates whenever the text changes.
    // remove() acts on the string that value() returns, not on the field's own text.
    withoutSpaces.setBinding([&field] { return field.bindableText().value().remove(QLatin1Char(' ')); });

    field.setText(QStringLiteral(" a b@c.d "));
    EXPECT_EQ(withoutSpaces.value(), QStringLiteral("ab@c.d"));
    field.clear();
    EXPECT_EQ(withoutSpaces.value(), QString());
}

TEST(TextFieldStateTest, TheTextIsWrittenThroughTheMetaObjectAsQmlWritesIt) {
    TextFieldState field;
    QSignalSpy changes(&field, &TextFieldState::textChanged);
    // setProperty returns true only for a declared Q_PROPERTY, so this also checks that "text" is
    // a real, writable property.
    ASSERT_TRUE(field.setProperty("text", QStringLiteral("typed")));
    EXPECT_EQ(field.text(), QStringLiteral("typed"));
    EXPECT_EQ(field.property("text").toString(), QStringLiteral("typed"));
    EXPECT_EQ(changes.size(), 1);
}

TEST(TextFieldStateTest, FocusRequestsGoToTheFieldAndItsFocusComesBack) {
    TextFieldState field;
    QSignalSpy requested(&field, &TextFieldState::focusRequested);
    QSignalSpy released(&field, &TextFieldState::unfocusRequested);
    QSignalSpy focus(&field, &TextFieldState::hasFocusChanged);

    field.requestFocus();
    EXPECT_EQ(requested.size(), 1);
    EXPECT_FALSE(field.hasFocus());  // only the field says when it has it

    field.setHasFocus(true);
    field.setHasFocus(true);
    EXPECT_TRUE(field.hasFocus());
    field.unfocus();
    EXPECT_EQ(released.size(), 1);
    field.setHasFocus(false);

    // The repeated setHasFocus(true) adds no signal, so the spy holds exactly true and then false.
    ASSERT_EQ(focus.size(), 2);
    EXPECT_TRUE(focus[0][0].toBool());
    EXPECT_FALSE(focus[1][0].toBool());
}

}  // namespace
