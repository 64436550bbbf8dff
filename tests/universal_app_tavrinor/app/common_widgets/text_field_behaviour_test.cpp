/*
 * Tests TextFieldBehaviour, the logic behind a text field. formatEdit takes the text before an
 * edit and the edited text, and returns what the field keeps after the input formatters and the
 * maximum length. A table drives those cases. Two plain tests cover which suffix the field shows
 * and how obscuring works, which takes effect at componentComplete.
 */
#include "universal_app_tavrinor/app/common_widgets/text_field_behaviour.h"

#include <gtest/gtest.h>

namespace {

struct EditCase {
    const char *name;
    const char *allow;
    const char *deny;
    int maximumLength;
    const char *before;
    const char *edited;
    const char *kept;
};

// A maximum of 0 means no limit. Allow keeps only matching text and deny removes matching text.
// When an edit goes over the limit, the result is the edited text cut to the maximum: "abcd" gives
// "abc", and "abcdef" pasted after "a" also gives "abc". Formatters run first, so "1a2b3c4"
// becomes "1234" and then "123".
const EditCase kEditCases[] = {
    {"no rules", "", "", 0, "ab", "abc", "abc"},
    {"allow keeps every match", "[0-9]", "", 0, "", "1a2b3", "123"},
    {"deny removes every match", "", "\\s", 0, "", "1 2\t3", "123"},
    {"under the maximum", "", "", 3, "ab", "abc", "abc"},
    {"at the maximum more is refused", "", "", 3, "abc", "abcd", "abc"},
    {"a longer paste is cut", "", "", 3, "a", "abcdef", "abc"},
    {"formatters before the maximum", "[0-9]", "", 3, "", "1a2b3c4", "123"},
};

class TextFieldEdit : public testing::TestWithParam<EditCase> {};

TEST_P(TextFieldEdit, KeepsWhatTheRulesAllow) {
    const EditCase &c = GetParam();
    TextFieldBehaviour behaviour;
    TextInputFormatter formatter;
    formatter.setProperty("allow", QString::fromUtf8(c.allow));
    formatter.setProperty("deny", QString::fromUtf8(c.deny));
    behaviour.setInputFormatters({&formatter});
    behaviour.setMaximumLength(c.maximumLength);
    EXPECT_EQ(behaviour.formatEdit(QString::fromUtf8(c.before), QString::fromUtf8(c.edited)),
              QString::fromUtf8(c.kept));
}

// Test names may hold only letters, digits and underscores, so "no rules" becomes "no_rules".
INSTANTIATE_TEST_SUITE_P(Cases, TextFieldEdit, testing::ValuesIn(kEditCases), [](const auto &info) {
    std::string name = info.param.name;
    for (char &ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Each setting here overrides the one before: widget over none, icon over widget, and an obscured
// field's eye over all of them. The eye appears once componentComplete has run.
TEST(TextFieldBehaviourTest, SuffixFollowsTheFirstSettingThatApplies) {
    TextFieldBehaviour behaviour;
    EXPECT_EQ(behaviour.suffix(), TextFieldBehaviour::Suffix::none);
    behaviour.setHasSuffixWidget(true);
    EXPECT_EQ(behaviour.suffix(), TextFieldBehaviour::Suffix::widget);
    behaviour.setSuffixIconPath(QStringLiteral("assets/icons/close.svg"));
    EXPECT_EQ(behaviour.suffix(), TextFieldBehaviour::Suffix::icon);
    EXPECT_EQ(behaviour.suffixIcon(), QStringLiteral("assets/icons/close.svg"));
    behaviour.setObscure(true);
    behaviour.componentComplete();
    EXPECT_EQ(behaviour.suffix(), TextFieldBehaviour::Suffix::eye);
    EXPECT_EQ(behaviour.suffixIcon(), QStringLiteral("assets/icons/eye_off2.svg"));
}

TEST(TextFieldBehaviourTest, TheObscuredStateOutlivesALaterSetting) {
    TextFieldBehaviour behaviour;
    behaviour.setObscure(true);
    behaviour.setMaxLines(5);
    behaviour.componentComplete();
    EXPECT_TRUE(behaviour.obscured());
    // An obscured field has one line, whatever maxLines says.
    EXPECT_EQ(behaviour.effectiveMaxLines(), 1);
    // With false, tapping reveals the text and returns false.
    EXPECT_FALSE(behaviour.tapSuffix(false));  // the eye
    EXPECT_FALSE(behaviour.obscured());
    behaviour.setObscure(false);
    // Once the user has revealed the text, setting obscure again does not hide it.
    behaviour.setObscure(true);  // a parent's new setting does not hide the text again
    EXPECT_FALSE(behaviour.obscured());
    // With true, tapSuffix returns true and leaves the obscured state alone.
    EXPECT_TRUE(behaviour.tapSuffix(true));  // the caller's callback instead
    EXPECT_FALSE(behaviour.obscured());
}

}  // namespace
