// The combined list over three list models: sections in order, a kind role,
// and changes forwarded in place.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>

#include "universal_app_tavrinor/app/home/combined_proxy_rows.h"

namespace {

// A section: rows with an "ip" role (and "port" for some).
class Section : public QStandardItemModel {
public:
    // The optional extra role name becomes role UserRole + 2 next to "ip".
    explicit Section(QByteArray extra = {}) : m_extra(std::move(extra)) {}
    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names{{Qt::UserRole + 1, "ip"}};
        if (!m_extra.isEmpty()) names.insert(Qt::UserRole + 2, m_extra);
        return names;
    }
    // Each new row's ip is the prefix plus its final row number; for example, add(2, "r") on an
    // empty section gives r0 and r1. The extra role holds the index within this call.
    void add(int count, const QString &prefix) {
        QList<QStandardItem *> items;
        for (int i = 0; i < count; ++i) {
            auto *item = new QStandardItem;
            item->setData(prefix + QString::number(rowCount() + i), Qt::UserRole + 1);
            if (!m_extra.isEmpty()) item->setData(i, Qt::UserRole + 2);
            items << item;
        }
        // The rows are inserted empty first and then filled, so the combined list sees one insert
        // followed by item changes.
        insertRows(rowCount(), count);
        for (int i = 0; i < count; ++i) setItem(rowCount() - count + i, items[i]);
    }

private:
    QByteArray m_extra;
};

// Lists the combined rows as "kind:ip" and looks up the "ip" role number from the combined role
// names.
QStringList shown(const CombinedProxyRows &rows) {
    const int ip = rows.roleNames().key("ip");
    QStringList lines;
    for (int row = 0; row < rows.rowCount(); ++row)
        lines << rows.index(row).data(CombinedProxyRows::kKindRole).toString() + ":" +
                     rows.index(row).data(ip).toString();
    return lines;
}

TEST(CombinedProxyRows, SectionsInOrderAndAPageIsOneInsertAfterTheRemoteRows) {
    Section remote, mt(QByteArrayLiteral("port")), local(QByteArrayLiteral("localId"));
    remote.add(2, "r");
    mt.add(1, "m");
    local.add(1, "l");
    CombinedProxyRows rows;
    // The tester aborts on any breach of the model contract while the sections change below.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    rows.setRemote(&remote);
    rows.setMt(&mt);
    rows.setLocal(&local);
    EXPECT_EQ(shown(rows), (QStringList{"remote:r0", "remote:r1", "mt:m0", "local:l0"}));
    EXPECT_TRUE(rows.roleNames().values().contains("port"));
    EXPECT_TRUE(rows.roleNames().values().contains("localId"));

    QSignalSpy inserts(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    // One hundred rows are inserted after the two remote rows and must arrive as a single insert
    // of combined rows 2 to 101, with no reset.
    remote.insertRows(2, 100);
    ASSERT_EQ(inserts.size(), 1) << "a page of 100 is one insert";
    EXPECT_EQ(inserts[0][1].toInt(), 2);
    EXPECT_EQ(inserts[0][2].toInt(), 101);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(rows.rowCount(), 104);
    // The remote section now has 102 rows, so combined row 102 is the first mt row.
    EXPECT_EQ(rows.index(102).data(CombinedProxyRows::kKindRole).toString(), "mt");

    QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
    local.item(0)->setData(QStringLiteral("l-changed"), Qt::UserRole + 1);
    ASSERT_EQ(changes.size(), 1);
    // The local row sits after 102 remote rows and 1 mt row, at combined row 103.
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 103);
    EXPECT_EQ(rows.index(103).data(rows.roleNames().key("ip")).toString(), "l-changed");

    // Removing the only mt row moves the local row up to 102.
    mt.removeRows(0, 1);
    EXPECT_EQ(rows.rowCount(), 103);
    EXPECT_EQ(rows.index(102).data(CombinedProxyRows::kKindRole).toString(), "local");
}

}  // namespace
