// Which row shows the mark and whether "Select" is offered, as a table.

#include <gtest/gtest.h>

#include <QList>

#include "universal_app_tavrinor/app/home/pending_proxy_choice.h"

namespace {

using PendingChoiceRules::Facts;
using PendingChoiceRules::Marks;

TEST(PendingChoiceRules, MarksAndSelect) {
    struct Case {
        const char *name;
        Facts facts;
        Marks expected;
    };
    // Builds the optional ids used in the Facts and Marks rows, where `none` means no id.
    const auto remote = [](qint64 id) { return std::optional<qint64>(id); };
    const auto none = std::optional<qint64>();
    // Each case pairs facts with the expected remote mark, local mark and Select flag. For
    // example, bought id 9 pending while 7 is current marks 9 and offers Select, whereas 7 pending
    // while 7 is current marks 7 without offering it.
    const QList<Case> cases{
        {"nothing pending, bought current", {false, none, none, false, 7, none}, {remote(7), none, false}},
        {"nothing pending, own current", {false, none, none, true, 7, 3}, {none, 3, false}},
        {"nothing pending, no current proxy", {false, none, none, false, 0, none}, {none, none, false}},
        {"bought pending, other than current", {false, 9, none, false, 7, none}, {9, none, true}},
        {"bought pending, the current one", {false, 7, none, false, 7, none}, {7, none, false}},
        {"bought pending, own in use", {false, 7, none, true, 7, 3}, {7, none, true}},
        {"own pending, bought in use", {false, none, 3, false, 7, 3}, {none, 3, true}},
        {"own pending, the current own", {false, none, 3, true, 7, 3}, {none, 3, false}},
        {"own pending, another own current", {false, none, 4, true, 7, 3}, {none, 4, true}},
        {"own pending, no current own proxy", {false, none, 4, true, 0, none}, {none, 4, true}},
        {"guest, nothing pending", {true, none, none, true, 0, 3}, {none, 3, false}},
        {"guest, another own pending", {true, none, 4, true, 0, 3}, {none, 4, true}},
        {"guest, the current own pending", {true, none, 3, true, 0, 3}, {none, 3, false}},
        {"guest, no current own proxy", {true, none, 4, true, 0, none}, {none, 4, true}},
    };
    for (const Case &c : cases) {
        // Each case is checked field by field, so a failure names both the case and the field.
        SCOPED_TRACE(c.name);
        const Marks marks = PendingChoiceRules::marks(c.facts);
        EXPECT_EQ(marks.remoteId, c.expected.remoteId);
        EXPECT_EQ(marks.localId, c.expected.localId);
        EXPECT_EQ(marks.showsSelect, c.expected.showsSelect);
    }
}

}  // namespace
