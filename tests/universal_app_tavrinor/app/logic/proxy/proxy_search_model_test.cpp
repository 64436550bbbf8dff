/*
 * Tests ProxySearchModel, a filtering view over a ListModel, in two parts. The rule tests put one
 * entry in a one-row list and check whether a query keeps it, which pins down the fields each
 * proxy kind is searched by. The row tests drive a ListModel<ProxyModel> by hand and watch the
 * search model's signals through spies and a QAbstractItemModelTester. They show that a new query
 * costs one reset and one countChanged, and that repeating the same query costs nothing. While a
 * query is active, list edits turn into matching row inserts, removes and changes, and a whole new
 * list resets.
 */
#include "universal_app_tavrinor/app/logic/proxy/proxy_search_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// ---- the rule

template <typename T>
struct RuleCase {
    // The query to try, and whether the entry must still be shown under it.
    QString searchText;
    bool kept;
};

// One entry in a list, searched for `searchText`: is it shown?
template <typename T>
bool shown(const T &entry, const QString &searchText) {
    // A single role returning a constant is enough here, because the rule looks only at the entry
    // itself, never at role data.
    ListModel<T> list{{{"entry", [](const T &) { return QVariant(1); }}}};
    list.append({entry});
    ProxySearchModel search(&list);
    search.setSearchText(searchText);
    // The list holds exactly one row, so a row count of one means the entry matched.
    return search.rowCount() == 1;
}

TEST(ProxySearchRule, BoughtProxiesAreFoundByIdAddressCountryCityUserAndPortsOnly) {
    ProxyModel proxy;
    proxy.id = 4321;
    proxy.ip = QStringLiteral("203.0.113.7");
    proxy.countryId = QStringLiteral("DE");
    proxy.city = QStringLiteral("Berlin");
    proxy.username = QStringLiteral("Alice");
    proxy.password = QStringLiteral("Secret80x");
    proxy.portHttp = 8080;
    proxy.portSocks5 = 1090;
    proxy.comment = QStringLiteral("quiet note");
    proxy.internalIp = QStringLiteral("fd00::77");
    // "432" matches part of the id 4321, "80" matches part of the HTTP port, and "109" matches
    // part of the SOCKS5 port. " De " and a blank query show that the query is trimmed and
    // case-folded, and a blank query keeps every row. The password, the comment and the internal
    // address are never searched.
    for (const RuleCase<ProxyModel> &c : std::initializer_list<RuleCase<ProxyModel>>{
             {QStringLiteral("432"), true},
             {QStringLiteral("113.7"), true},
             {QStringLiteral("de"), true},
             {QStringLiteral(" De "), true},
             {QStringLiteral("BERL"), true},
             {QStringLiteral("alice"), true},
             {QStringLiteral("80"), true},
             {QStringLiteral("109"), true},
             {QStringLiteral("   "), true},
             {QStringLiteral("secret"), false},
             {QStringLiteral("quiet"), false},
             {QStringLiteral("fd00"), false},
             {QStringLiteral("203.0.113.8"), false},
         })
        EXPECT_EQ(shown(proxy, c.searchText), c.kept) << c.searchText.toStdString();
}

TEST(ProxySearchRule, OwnProxiesAreFoundByNameHostUserAndPortOnly) {
    LocalProxyModel proxy;
    proxy.localId = 55;
    proxy.name = QStringLiteral("Office");
    proxy.host = QStringLiteral("Proxy.Example.org");
    proxy.username = QStringLiteral("bob");
    proxy.port = 3128;
    proxy.publicIp = QStringLiteral("198.51.100.9");
    proxy.countryCode = QStringLiteral("NL");
    // The local id, the country code and the public address are not searched, so "55" and "nl"
    // hide the row while "312" still matches the port.
    for (const RuleCase<LocalProxyModel> &c : std::initializer_list<RuleCase<LocalProxyModel>>{
             {QStringLiteral("OFFI"), true},
             {QStringLiteral("example.org"), true},
             {QStringLiteral("bob"), true},
             {QStringLiteral("312"), true},
             {QStringLiteral("55"), false},
             {QStringLiteral("nl"), false},
             {QStringLiteral("198.51"), false},
         })
        EXPECT_EQ(shown(proxy, c.searchText), c.kept) << c.searchText.toStdString();
}

TEST(ProxySearchRule, MtProtoProxiesAreFoundByIdAddressCountryAndPortOnly) {
    MtProxyModel proxy;
    proxy.id = 77;
    proxy.ip = QStringLiteral("192.0.2.5");
    proxy.countryId = QStringLiteral("FI");
    proxy.port = 443;
    proxy.secret = QStringLiteral("ee0123abcd");
    proxy.comment = QStringLiteral("spare");
    // "44" matches part of port 443, while the secret and the comment are not searched.
    for (const RuleCase<MtProxyModel> &c : std::initializer_list<RuleCase<MtProxyModel>>{
             {QStringLiteral("77"), true},
             {QStringLiteral("192.0.2"), true},
             {QStringLiteral("fi"), true},
             {QStringLiteral("44"), true},
             {QStringLiteral("0123"), false},
             {QStringLiteral("spare"), false},
         })
        EXPECT_EQ(shown(proxy, c.searchText), c.kept) << c.searchText.toStdString();
}

// ---- the rows

ProxyModel proxy(qint64 id, const char *country, const char *city = "") {
    // The address ends in the id, so a query on the address tail picks out ids by their leading
    // digits.
    return ProxyModel{}.copyWith({.id = id,
                                  .ip = QStringLiteral("192.0.2.%1").arg(id),
                                  .countryId = QString::fromLatin1(country),
                                  .city = QString::fromLatin1(city)});
}

class ProxySearchModelTest : public ::testing::Test {
protected:
    // The ids the search shows, read through the model's role as a view reads them.
    QList<qint64> shownIds() {
        QList<qint64> ids;
        // The proxyId role is read at Qt::UserRole, as a view would read it.
        for (int row = 0; row < search.rowCount(); ++row)
            ids.append(search.data(search.index(row), Qt::UserRole).toLongLong());
        EXPECT_EQ(ids.size(), search.count());
        QList<qint64> fromValues;
        // values() filters list.items() by the same rule, so it must give the same ids in the same
        // order as the rows.
        for (const ProxyModel &p : search.values(list.items())) fromValues.append(p.id);
        EXPECT_EQ(fromValues, ids) << "the values and the rows agree";
        return ids;
    }
    void clearSpies() {
        // Every spy is emptied, so the counts that follow cover only the next step.
        for (QSignalSpy *spy : {&inserted, &removed, &changed, &reset, &counts}) spy->clear();
    }

    ListModel<ProxyModel> list{{{"proxyId", [](const ProxyModel &p) { return QVariant(p.id); }}}};
    ProxySearchModel search{&list};
    // Checks every change against the item-model rules (fails the test on a breach).
    QAbstractItemModelTester tester{&search, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy inserted{&search, &QAbstractItemModel::rowsInserted};
    QSignalSpy removed{&search, &QAbstractItemModel::rowsRemoved};
    QSignalSpy changed{&search, &QAbstractItemModel::dataChanged};
    QSignalSpy reset{&search, &QAbstractItemModel::modelReset};
    QSignalSpy counts{&search, &ListModelBase::countChanged};
};

TEST_F(ProxySearchModelTest, AQueryChangeWorksOutTheRowsOnceAndTheSameQueryNothing) {
    // Odd ids are DE and even ids are NL, which gives two interleaved halves for the country
    // queries.
    for (qint64 id = 1; id <= 12; ++id) list.append({proxy(id, id % 2 ? "DE" : "NL")});
    EXPECT_EQ(search.roleNames(), list.roleNames());
    EXPECT_EQ(shownIds().size(), 12) << "without a query every row";
    clearSpies();

    // Only ids 1, 10, 11 and 12 have an address tail starting with "0.2.1", so four rows are left.
    search.setSearchText(QStringLiteral("0.2.1"));
    EXPECT_EQ(shownIds(), (QList<qint64>{1, 10, 11, 12}));
    // A query change rebuilds the rows with one reset and one countChanged, never with row-by-row
    // signals.
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(counts.size(), 1);
    EXPECT_EQ(inserted.size() + removed.size(), 0);

    // Trimmed, the padded text equals the current query, so no new reset follows.
    search.setSearchText(QStringLiteral(" 0.2.1  "));
    EXPECT_EQ(reset.size(), 1) << "the same query";
    search.setSearchText(QStringLiteral("NL"));
    EXPECT_EQ(shownIds(), (QList<qint64>{2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(search.query(), QStringLiteral("nl"));
    search.setSearchText(QStringLiteral("nothing"));
    EXPECT_TRUE(shownIds().isEmpty());
    search.setSearchText(QString());
    EXPECT_EQ(shownIds().size(), 12);
    // Four resets: "0.2.1", "nl", "nothing" and the empty query.
    EXPECT_EQ(reset.size(), 4);
    EXPECT_EQ(counts.size(), 4);
}

TEST_F(ProxySearchModelTest, WhileAQueryIsActiveTheListsRowsArriveOneByOne) {
    list.append({proxy(1, "DE"), proxy(2, "NL"), proxy(3, "DE"), proxy(4, "NL"), proxy(5, "DE")});
    search.setSearchText(QStringLiteral("de"));
    ASSERT_EQ(shownIds(), (QList<qint64>{1, 3, 5}));
    clearSpies();

    // A next page: only its matching rows, at the end.
    list.append({proxy(6, "DE"), proxy(7, "NL")});
    EXPECT_EQ(shownIds(), (QList<qint64>{1, 3, 5, 6}));
    ASSERT_EQ(inserted.size(), 1);
    // The first and last arguments are both 3: only id 6 matches, and it lands after the three
    // rows already shown.
    EXPECT_EQ(inserted[0][1].toInt(), 3);
    EXPECT_EQ(inserted[0][2].toInt(), 3);
    list.append({proxy(8, "NL")});
    // A new row that fails the query emits no insert.
    EXPECT_EQ(inserted.size(), 1) << "nothing of it shown";
    // A row at the top moves every shown row down.
    list.insert(0, proxy(9, "DE"));
    EXPECT_EQ(shownIds(), (QList<qint64>{9, 1, 3, 5, 6}));
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 0);

    // A shown row removed; a hidden one removed (no signal, later rows still right).
    list.removeAt(list.indexWhere([](const ProxyModel &p) { return p.id == 3; }));
    ASSERT_EQ(removed.size(), 1);
    // Id 3 was the third shown row (9, 1, 3), so it is removed at row 2.
    EXPECT_EQ(removed[0][1].toInt(), 2);
    list.removeAt(list.indexWhere([](const ProxyModel &p) { return p.id == 2; }));
    // Id 2 was hidden, so removing it emits nothing, yet the rows after it still map to the right
    // entries.
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(shownIds(), (QList<qint64>{9, 1, 5, 6}));

    // Changed rows: one leaves the search, one enters it in its place, one stays.
    list.replace(list.indexWhere([](const ProxyModel &p) { return p.id == 1; }), proxy(1, "NL"));
    // Id 4 turns DE and enters at row 1, after 9 and before 5, because id 1 ahead of it is now
    // hidden.
    list.replace(list.indexWhere([](const ProxyModel &p) { return p.id == 4; }), proxy(4, "DE"));
    // Id 6 still matches after its change, so it gets a dataChanged at its shown row 3 instead of
    // a remove and insert.
    list.replace(list.indexWhere([](const ProxyModel &p) { return p.id == 6; }), proxy(6, "DE", "Bonn"));
    EXPECT_EQ(shownIds(), (QList<qint64>{9, 4, 5, 6}));
    EXPECT_EQ(removed.size(), 2);
    EXPECT_EQ(inserted.size(), 3);
    EXPECT_EQ(inserted[2][1].toInt(), 1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 3);
    EXPECT_EQ(reset.size(), 0) << "no change reset the view";
    // Five count changes since the spies were cleared: the appends of 6 and of 9, the removes of 3
    // and of 1, and the insert of 4.
    EXPECT_EQ(counts.size(), 5);

    // A whole new list is searched again.
    list.setItems({proxy(20, "NL"), proxy(21, "DE")});
    EXPECT_EQ(shownIds(), QList<qint64>{21});
    EXPECT_EQ(reset.size(), 1);
    list.clear();
    EXPECT_TRUE(shownIds().isEmpty());
}

TEST_F(ProxySearchModelTest, WithoutAQueryTheListsChangesPassThrough) {
    list.append({proxy(1, "DE"), proxy(2, "NL")});
    // With no query each list signal passes through one for one. The append is one insert and this
    // insert is the second, the replace is one dataChanged, and removing index 2 (id 2) is one
    // remove. Only inserts and removes change the count, so there are three.
    list.insert(1, proxy(3, "FR"));
    list.replace(0, proxy(1, "FR"));
    list.removeAt(2);
    EXPECT_EQ(shownIds(), (QList<qint64>{1, 3}));
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(counts.size(), 3);
    EXPECT_EQ(reset.size(), 0);
}

}  // namespace
