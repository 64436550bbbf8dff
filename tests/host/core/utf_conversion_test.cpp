/*
 * Checks the portable text conversions that feed the host's entry arguments: UTF-16 to UTF-8,
 * UTF-8 validation, and entryArguments, which drops the program path and runs a given converter
 * over each remaining argument. A failed conversion is expected to give an empty string for the
 * whole text, never a partial one. entryArguments keeps that empty string in the argument's slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/entry_arguments.h"
#include "host/core/utf_conversion.h"

namespace {

struct Utf16Case {
    const char *name;
    std::u16string input;
    std::string expected;
};

// Built once on first call and shared by reference. Each malformed case has a stray or misordered
// surrogate and expects an empty result. "lone high at the end" shows that valid text before the
// fault ("ok") is dropped too.
const std::vector<Utf16Case> &utf16Cases() {
    static const std::vector<Utf16Case> cases{
        {"empty", u"", ""},
        {"ascii", u"b c", "b c"},
        {"cyrillic", u"Пр", "\xD0\x9F\xD1\x80"},
        {"surrogate pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {"pair between text", u"a\xD83D\xDE00z", "a\xF0\x9F\x98\x80z"},
        {"lone high", std::u16string(1, char16_t(0xD83D)), ""},
        {"lone high at the end", u"ok" + std::u16string(1, char16_t(0xD83D)), ""},
        {"lone low", std::u16string(1, char16_t(0xDE00)), ""},
        {"reversed pair", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, ""},
        {"high before a letter", std::u16string{char16_t(0xD83D), u'a'}, ""},
    };
    return cases;
}

TEST(HostUtf16ToUtf8, ConvertsStrictlyAndGivesEmptyOnFailure) {
    // A null pointer is treated like a failed conversion and gives an empty string.
    EXPECT_EQ(utf16ToUtf8OrEmpty(nullptr), "");
    for (const Utf16Case &c : utf16Cases()) {
        EXPECT_EQ(utf16ToUtf8OrEmpty(c.input.c_str()), c.expected) << c.name;
    }
    // The strict form tells failure (no value) apart from a valid empty input (an empty string),
    // which the OrEmpty form cannot do.
    EXPECT_FALSE(utf16ToUtf8Strict(std::u16string(1, char16_t(0xDE00))).has_value());
    EXPECT_EQ(utf16ToUtf8Strict(u""), std::optional<std::string>(""));
}

TEST(HostUtf8Arguments, KeepsWellFormedTextAndEmptiesTheRest) {
    struct Case {
        const char *name;
        const char *input;
        bool valid;
    };
    const Case cases[] = {
        {"ascii", "b c", true},
        {"cyrillic", "Привет", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"stray byte", "a\xFF", false},
        {"continuation first", "\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut off", "\xE2\x82", false},
        {"bad continuation", "\xE2\x28\xA1", false},
    };
    // Each UTF-8 case is checked twice: the validator's verdict, and utf8OrEmpty returning the
    // input unchanged when it is valid and an empty string otherwise.
    for (const Case &c : cases) {
        EXPECT_EQ(isValidUtf8(c.input), c.valid) << c.name;
        EXPECT_EQ(utf8OrEmpty(c.input), c.valid ? std::string(c.input) : std::string()) << c.name;
    }
    EXPECT_EQ(utf8OrEmpty(nullptr), "");
}

TEST(HostEntryArguments, DropTheProgramPathAndKeepEverySlot) {
    using Arguments = std::vector<std::string>;
    // Wrapping the converter in a lambda lets entryArguments take it as a callable for char16_t
    // text; the char case below passes utf8OrEmpty directly.
    const auto convert = [](const char16_t *text) { return utf16ToUtf8OrEmpty(text); };

    // A null list with count 0 stands for the system failing to split the command line, and it
    // must give no arguments.
    EXPECT_EQ(entryArguments<char16_t>(nullptr, 0, convert), Arguments{}) << "splitting failed";

    const char16_t *programOnly[] = {u"C:\\Program Files\\universal_app_tavrinor.exe"};
    EXPECT_EQ(entryArguments(programOnly, 1, convert), Arguments{});

    const char16_t *typed[] = {u"prog.exe", u"a", u"b c", u"", u"Привет"};
    EXPECT_EQ(entryArguments(typed, 5, convert), (Arguments{"a", "b c", "", "Привет"}));

    const std::u16string broken(1, char16_t(0xD800));
    const char16_t *withBroken[] = {u"prog.exe", u"a", broken.c_str(), u"c"};
    // The broken middle argument becomes an empty string in place, so later arguments keep their
    // positions.
    EXPECT_EQ(entryArguments(withBroken, 4, convert), (Arguments{"a", "", "c"}))
        << "a failed conversion keeps its slot";

    const char *unixArgv[] = {"/opt/tavrinor/universal_app_tavrinor", "a", "\xFF", "Привет"};
    EXPECT_EQ(entryArguments(unixArgv, 4, utf8OrEmpty), (Arguments{"a", "", "Привет"}));
}

}  // namespace
