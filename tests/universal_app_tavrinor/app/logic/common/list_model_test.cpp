/*
 * Tests that ListModel<Row> reports each append, insert, replace and whole-list set through the
 * narrowest item-model signal. A tester checks every change, and spies count inserts, data
 * changes, resets and count changes. Each test gets a fresh fixture, so every spy starts at zero.
 */
#include "universal_app_tavrinor/app/logic/common/list_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

struct Row {
    int id = 0;
    QString name;
    friend bool operator==(const Row &, const Row &) = default;
};

class ListModelTest : public ::testing::Test {
protected:
    // Roles are numbered in list order from Qt::UserRole, so "rowId" is UserRole and "name" is
    // UserRole + 1, as the tests read back.
    ListModel<Row> model{{{"rowId", [](const Row &r) { return QVariant(r.id); }},
                          {"name", [](const Row &r) { return QVariant(r.name); }}}};
    // Checks every change against the item-model rules (fails the test on a breach).
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    // rowsInserted carries (parent, first, last), so inserted[n][1] and inserted[n][2] are the
    // first and last rows of insert n.
    QSignalSpy inserted{&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};
    QSignalSpy reset{&model, &QAbstractItemModel::modelReset};
    QSignalSpy counts{&model, &ListModelBase::countChanged};
};

TEST_F(ListModelTest, APageInsertsOnlyItsRows) {
    model.append({{1, "a"}, {2, "b"}});
    model.append({{3, "c"}});
    ASSERT_EQ(inserted.size(), 2);
    // The one-row second page follows rows 0 and 1, so it spans row 2 to row 2.
    EXPECT_EQ(inserted[1][1].toInt(), 2);
    EXPECT_EQ(inserted[1][2].toInt(), 2);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(model.count(), 3);
    EXPECT_EQ(counts.size(), 2);
    // An empty page emits no insert.
    model.append({});
    EXPECT_EQ(inserted.size(), 2);
}

TEST_F(ListModelTest, ARowInsertedAtTheTopOrPastTheEndIsOneInsert) {
    model.append({{1, "a"}});
    model.insert(0, {2, "b"});
    model.insert(9, {3, "c"});  // past the end: appended
    ASSERT_EQ(inserted.size(), 3);
    EXPECT_EQ(inserted[1][1].toInt(), 0);
    // Two rows exist by then, so index 9 lands at row 2.
    EXPECT_EQ(inserted[2][1].toInt(), 2);
    EXPECT_EQ(model.items(), (QList<Row>{{2, "b"}, {1, "a"}, {3, "c"}}));
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(counts.size(), 3);
}

TEST_F(ListModelTest, AChangedValueChangesItsRowOnly) {
    model.append({{1, "a"}, {2, "b"}, {3, "c"}});
    model.replace(1, {2, "B"});
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);
    // Rows compare equal field by field, so an equal value leaves the row unchanged.
    model.replace(1, {2, "B"});  // the same value: no signal
    model.replace(7, {7, "x"});  // no such row
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model.data(model.index(1), Qt::UserRole + 1).toString(), "B");
    EXPECT_EQ(model.roleNames().value(Qt::UserRole), "rowId");
}

TEST_F(ListModelTest, RemoveAndWholeLists) {
    model.setItems({{1, "a"}, {2, "b"}});
    EXPECT_EQ(reset.size(), 1);
    // An equal list causes no second reset.
    model.setItems({{1, "a"}, {2, "b"}});
    EXPECT_EQ(reset.size(), 1);
    model.removeAt(0);
    EXPECT_EQ(model.items(), (QList<Row>{{2, "b"}}));
    model.clear();
    EXPECT_TRUE(model.isEmpty());
    EXPECT_FALSE(model.data(model.index(0), Qt::UserRole).isValid());
}

}  // namespace
