#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "domain/entities/local_proxy_model.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"

// The search of the proxy lists. A search text stands for a query, the text
// trimmed and lower-cased; an empty query keeps every entry. Otherwise an
// entry is kept when the query is contained in one of its texts (numbers as
// decimal text, other texts lower-cased):
// - a bought proxy: id, IP, country id, city, user name, HTTP port, SOCKS5 port;
// - an own proxy: name, host, user name, port;
// - an MTProto proxy: id, IP, country id, port.
namespace ProxySearch {

QString queryOf(const QString &searchText);
// For a query that is not empty.
bool matches(const ProxyModel &proxy, const QString &query);
bool matches(const LocalProxyModel &proxy, const QString &query);
bool matches(const MtProxyModel &proxy, const QString &query);

}  // namespace ProxySearch

// The rows of one of the proxy service's lists that the search keeps, in the
// list's order and with the list's roles, for a ListView. The row set is
// worked out once per query change (the view is reset, as for a new list);
// while a query is active, the list's inserted, removed and changed rows are
// tested one by one and reach the view as row inserts, removals and changes,
// so a new page does not move the view. Without a query every row of the list
// is shown as it is.
//
// UI thread only; the list must outlive the model.
class ProxySearchModel : public ListModelBase {
    Q_OBJECT
public:
    // Whether the list's row matches a query that is not empty.
    using RowMatches = std::function<bool(int sourceRow, const QString &query)>;

    ProxySearchModel(QAbstractItemModel *source, RowMatches rowMatches, QObject *parent = nullptr);
    template <typename T>
    explicit ProxySearchModel(ListModel<T> *source, QObject *parent = nullptr)
        : ProxySearchModel(
              source,
              [source](int row, const QString &query) { return ProxySearch::matches(source->items()[row], query); },
              parent) {}

    // Nothing happens when the text stands for the query in use.
    void setSearchText(const QString &searchText);
    QString query() const { return m_query; }

    // The list's row shown at `row`.
    int sourceRow(int row) const { return m_query.isEmpty() ? row : m_rows.value(row, -1); }
    // The values shown, taken from the list's values (the list itself without a query).
    template <typename T>
    QList<T> values(const QList<T> &listValues) const {
        if (m_query.isEmpty()) return listValues;
        QList<T> shown;
        shown.reserve(m_rows.size());
        for (int row : m_rows) shown.append(listValues[row]);
        return shown;
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // The rows of the list that the query keeps.
    QList<int> matchingRows(int first, int last) const;
    void recompute();
    // Emits the count when it changed, and that the rows changed.
    void finishChange(int countBefore);

    void onRowsInserted(int first, int last);
    void onRowsAboutToBeRemoved(int first, int last);
    void onRowsRemoved(int first, int last);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    void beginWholeChange();
    void endWholeChange();

    QAbstractItemModel *m_source;
    RowMatches m_rowMatches;
    QString m_query;
    // With a query: the list's rows shown, ascending.
    QList<int> m_rows;
    // Between a removal's two signals: the shown rows that go, as [first, end).
    int m_removingFirst = 0;
    int m_removingEnd = 0;
    int m_countBefore = 0;
};
