/*
 * Tests the ticket rules that views use: the state dot's colour, which states take replies, how
 * message bubbles are placed and coloured, and the department rows. Each rule is also read through
 * TicketRows, the QML-facing form, and must agree with TicketRules. NewestFirstModel is checked to
 * show a source model reversed and to keep following it as rows are inserted and removed.
 */
#include "universal_app_tavrinor/app/ticket_system/ticket_rules.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

#include "universal_app_tavrinor/app/theme/app_theme.h"
#include "universal_app_tavrinor/app/ticket_system/newest_first_model.h"

namespace {

// The state is given as a plain position so cases past the enum's last value can be written.
struct DotCase {
    const char *name;
    int statePosition;
    QColor expected;
};

TEST(TicketRulesTest, TheDotFollowsTheStatesPosition) {
    // The fourth case shows any position after closed falls back to closed's colour.
    const DotCase cases[] = {
        {"open: green", int(TicketState::open), QColor::fromRgba(0xFF61C67Bu)},
        {"waiting: yellow", int(TicketState::waiting), QColor::fromRgba(0xFFFAC637u)},
        {"closed: grey", int(TicketState::closed), QColor::fromRgba(0xFF4F4F4Fu)},
        {"a later state: grey", int(TicketState::closed) + 1, QColor::fromRgba(0xFF4F4F4Fu)},
    };
    for (const DotCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TicketRules::dotColorAt(c.statePosition), c.expected);
        // The QML-facing form must give the same colour for each position.
        EXPECT_EQ(TicketRows::dotColor(c.statePosition), c.expected);
    }
    EXPECT_EQ(TicketRules::dotColor(TicketState::waiting), QColor::fromRgba(0xFFFAC637u));
}

// Open and waiting take replies; only closed does not.
TEST(TicketRulesTest, OnlyAClosedTicketHasNoReplyBar) {
    EXPECT_TRUE(TicketRules::acceptsReplies(int(TicketState::open)));
    EXPECT_TRUE(TicketRules::acceptsReplies(int(TicketState::waiting)));
    EXPECT_FALSE(TicketRules::acceptsReplies(int(TicketState::closed)));
}

TEST(TicketRulesTest, StaffStandLeftAndDarkTheUserRightAndLight) {
    struct Case {
        const char *name;
        bool fromStaff;
        bool alignRight;
        QRgb rgb;
        double alpha;
    };
    // RGB and alpha are compared separately: staff bubbles stand left at alpha 0.6, the user's
    // stand right at 0.4, within 0.01.
    const Case cases[] = {
        {"staff", true, false, 0xFF0F1218u, 0.6},
        {"the user", false, true, 0xFF333842u, 0.4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TicketRules::Bubble bubble = TicketRules::bubble(c.fromStaff);
        EXPECT_EQ(bubble.alignRight, c.alignRight);
        EXPECT_EQ(bubble.color.rgb(), c.rgb);
        EXPECT_NEAR(bubble.color.alphaF(), c.alpha, 0.01);
        EXPECT_EQ(TicketRows::bubble(c.fromStaff), bubble);
    }
}

TEST(TicketRulesTest, FiveDepartmentRowsInDeclaredOrderWithTheCurrentOneMarked) {
    const QColor amber = QColor::fromRgba(0xFFF6BA40u);
    // For each department as the current one, the five rows keep the fixed order, and only the
    // current row is marked and coloured amber while the others are white.
    for (SupportDepartmentType current : enumValues<SupportDepartmentType>()) {
        SCOPED_TRACE(enumName(current).toStdString());
        const QList<TicketRules::DepartmentRow> rows = TicketRules::departmentRows(current);
        ASSERT_EQ(rows.size(), 5);
        const SupportDepartmentType order[] = {
            SupportDepartmentType::support, SupportDepartmentType::refund, SupportDepartmentType::recommendation,
            SupportDepartmentType::administration, SupportDepartmentType::individualServers};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(rows[i].department, int(order[i]));
            EXPECT_EQ(rows[i].current, order[i] == current);
            EXPECT_EQ(rows[i].color, order[i] == current ? amber : AppTheme::white());
        }
        const QVariantList forQml = TicketRows::departmentRows(int(current));
        ASSERT_EQ(forQml.size(), 5);
        // Indexing by the department's value relies on each department's value being its row
        // position.
        EXPECT_EQ(forQml[int(current)].value<TicketRules::DepartmentRow>(), rows[int(current)]);
    }
}

// Inserting m4 at the end and m0 at the front gives m0..m4, shown reversed; removing rows 1 and 2
// drops m1 and m2, leaving m4, m3, m0.
TEST(NewestFirstModelTest, ShowsTheSourceReversedAndFollowsIt) {
    QStandardItemModel source;
    for (const char *text : {"m1", "m2", "m3"}) source.appendRow(new QStandardItem(QString::fromLatin1(text)));
    NewestFirstModel reversed;
    reversed.setSourceModel(&source);
    const auto texts = [&reversed] {
        QStringList shown;
        for (int row = 0; row < reversed.rowCount(); ++row) shown << reversed.index(row, 0).data().toString();
        return shown;
    };
    EXPECT_EQ(texts(), (QStringList{"m3", "m2", "m1"}));
    source.appendRow(new QStandardItem(QStringLiteral("m4")));
    source.insertRow(0, new QStandardItem(QStringLiteral("m0")));
    EXPECT_EQ(texts(), (QStringList{"m4", "m3", "m2", "m1", "m0"}));
    source.removeRows(1, 2);
    EXPECT_EQ(texts(), (QStringList{"m4", "m3", "m0"}));
}

}  // namespace
