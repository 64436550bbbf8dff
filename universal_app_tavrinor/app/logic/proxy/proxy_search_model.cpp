/*
 * Filters one of the proxy service's lists by a search query and forwards the list's signals to
 * the view as row-level changes. ProxySearch supplies the per-type match tests. ProxySearchModel
 * keeps the query and, while the query is not empty, an ascending list of the source rows that
 * match. Without a query, rows and signals pass through with unchanged numbers. With a query,
 * inserted, removed and changed source rows are tested and translated into positions in that list.
 * A removal spans two signals, so the positions computed beforehand are kept in member fields
 * until the source finishes, and any reset, layout change or move is handled as a full reset and
 * recompute.
 */
#include "universal_app_tavrinor/app/logic/proxy/proxy_search_model.h"

#include <algorithm>

namespace {

// The query is already lower-cased by queryOf, so only the entry's text needs lowering.
bool hasText(const QString &text, const QString &query) { return text.toLower().contains(query); }

bool hasNumber(qint64 number, const QString &query) {
    // A decimal text holds digits and a sign only: most queries rule every
    // number out without one being written out.
    for (QChar c : query)
        if (!c.isDigit() && c != u'-') return false;
    // Example: the query "80" matches port 8080. The query "10.0" fails the loop above, so no
    // number is converted.
    return QString::number(number).contains(query);
}

}  // namespace

namespace ProxySearch {

// Example: "  ABC " becomes "abc", which is the same query as "abc".
QString queryOf(const QString &searchText) { return searchText.trimmed().toLower(); }

bool matches(const ProxyModel &p, const QString &query) {
    return hasNumber(p.id, query) || hasText(p.ip, query) || hasText(p.countryId, query) || hasText(p.city, query) ||
           hasText(p.username, query) || hasNumber(p.portHttp, query) || hasNumber(p.portSocks5, query);
}

bool matches(const LocalProxyModel &p, const QString &query) {
    return hasText(p.name, query) || hasText(p.host, query) || hasText(p.username, query) || hasNumber(p.port, query);
}

bool matches(const MtProxyModel &p, const QString &query) {
    return hasNumber(p.id, query) || hasText(p.ip, query) || hasText(p.countryId, query) || hasNumber(p.port, query);
}

}  // namespace ProxySearch

ProxySearchModel::ProxySearchModel(QAbstractItemModel *source, RowMatches rowMatches, QObject *parent)
    : ListModelBase(parent), m_source(source), m_rowMatches(std::move(rowMatches)) {
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex &, int first, int last) {
        // With a query, the matching rows can only be tested once the source holds them, so that
        // case waits for rowsInserted.
        if (m_query.isEmpty()) beginInsertRows({}, first, last);
    });
    connect(source, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { onRowsInserted(first, last); });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { onRowsAboutToBeRemoved(first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { onRowsRemoved(first, last); });
    connect(source, &QAbstractItemModel::dataChanged, this, &ProxySearchModel::onDataChanged);
    // A list of these never reorders its rows; should one, its rows are
    // taken again as a whole.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &ProxySearchModel::beginWholeChange);
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, &ProxySearchModel::beginWholeChange);
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, &ProxySearchModel::beginWholeChange);
    connect(source, &QAbstractItemModel::modelReset, this, &ProxySearchModel::endWholeChange);
    connect(source, &QAbstractItemModel::layoutChanged, this, &ProxySearchModel::endWholeChange);
    connect(source, &QAbstractItemModel::rowsMoved, this, &ProxySearchModel::endWholeChange);
}

void ProxySearchModel::setSearchText(const QString &searchText) {
    const QString query = ProxySearch::queryOf(searchText);
    // An equal query returns here without resetting the view.
    if (query == m_query) return;
    // The count is read before the reset so that finishChange can tell whether it moved.
    const int before = rowCount();
    beginResetModel();
    m_query = query;
    recompute();
    endResetModel();
    finishChange(before);
}

int ProxySearchModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid()) return 0;
    return m_query.isEmpty() ? m_source->rowCount() : int(m_rows.size());
}

QVariant ProxySearchModel::data(const QModelIndex &index, int role) const {
    // Invalid indexes and child indexes are rejected before the source is touched.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    return m_source->data(m_source->index(sourceRow(index.row()), 0), role);
}

QHash<int, QByteArray> ProxySearchModel::roleNames() const { return m_source->roleNames(); }

QList<int> ProxySearchModel::matchingRows(int first, int last) const {
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        if (m_rowMatches(row, m_query)) rows.append(row);
    return rows;
}

void ProxySearchModel::recompute() {
    // With an empty source, matchingRows(0, -1) runs no iterations and the list is empty.
    m_rows = m_query.isEmpty() ? QList<int>() : matchingRows(0, m_source->rowCount() - 1);
}

void ProxySearchModel::finishChange(int countBefore) {
    if (rowCount() != countBefore) emit countChanged();
    emit itemsChanged();
}

void ProxySearchModel::onRowsInserted(int first, int last) {
    // Without a query, rowCount already includes the new source rows. Example: 5 rows plus 2
    // inserted gives 7 - 2 = 5 as the count before.
    const int before = rowCount() - (m_query.isEmpty() ? last - first + 1 : 0);
    if (m_query.isEmpty()) {
        endInsertRows();
        finishChange(before);
        return;
    }
    const QList<int> added = matchingRows(first, last);
    // Entries from `at` onward were at or past the insertion point. Example: shown [1,4,6] with 2
    // rows inserted at 4 gives at = 1 and shifts the list to [1,6,8].
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), first) - m_rows.begin();
    // The rows after the inserted ones moved down.
    for (qsizetype i = at; i < m_rows.size(); ++i) m_rows[i] += last - first + 1;
    // No new row matched, so only the shift happens and no signal reaches the view.
    if (added.isEmpty()) return;
    // The new matches form one block at `at`: earlier entries are below `first`, and shifted ones
    // are above `last`.
    beginInsertRows({}, int(at), int(at + added.size() - 1));
    m_rows.insert(at, added.size(), 0);
    std::copy(added.begin(), added.end(), m_rows.begin() + at);
    endInsertRows();
    finishChange(before);
}

void ProxySearchModel::onRowsAboutToBeRemoved(int first, int last) {
    // This is stored because the count is needed again in onRowsRemoved, after the source has
    // dropped the rows.
    m_countBefore = rowCount();
    if (m_query.isEmpty()) {
        beginRemoveRows({}, first, last);
        return;
    }
    // The lower bound of `first` and the upper bound of `last` bracket the shown entries being
    // removed. Example: shown [1,4,6,9] with source rows 3..6 removed gives [1,3), so positions 1
    // and 2 go.
    m_removingFirst = int(std::lower_bound(m_rows.begin(), m_rows.end(), first) - m_rows.begin());
    m_removingEnd = int(std::upper_bound(m_rows.begin(), m_rows.end(), last) - m_rows.begin());
    // When no shown row goes, no begin is sent, and onRowsRemoved skips the matching end.
    if (m_removingFirst < m_removingEnd) beginRemoveRows({}, m_removingFirst, m_removingEnd - 1);
}

void ProxySearchModel::onRowsRemoved(int first, int last) {
    if (m_query.isEmpty()) {
        endRemoveRows();
        finishChange(m_countBefore);
        return;
    }
    const bool shownRowsGo = m_removingFirst < m_removingEnd;
    // The range may be empty. Later entries then drop by the number of source rows removed.
    m_rows.remove(m_removingFirst, m_removingEnd - m_removingFirst);
    for (qsizetype i = m_removingFirst; i < m_rows.size(); ++i) m_rows[i] -= last - first + 1;
    // The signals must mirror the begin that was or was not sent before the removal.
    if (!shownRowsGo) return;
    endRemoveRows();
    finishChange(m_countBefore);
}

void ProxySearchModel::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                     const QList<int> &roles) {
    if (m_query.isEmpty()) {
        // Without a query, shown and source rows share numbers, so the change is forwarded as it
        // came.
        emit dataChanged(index(topLeft.row()), index(bottomRight.row()), roles);
        emit itemsChanged();
        return;
    }
    // A changed row may come into the search or leave it.
    const int before = rowCount();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        // The lower bound serves both as the row's position if it is shown and as its insertion
        // point if it now matches.
        const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), row);
        const int at = int(found - m_rows.begin());
        const bool shown = found != m_rows.end() && *found == row;
        const bool kept = m_rowMatches(row, m_query);
        if (shown && kept) {
            emit dataChanged(index(at), index(at), roles);
        } else if (shown) {
            beginRemoveRows({}, at, at);
            m_rows.removeAt(at);
            endRemoveRows();
        } else if (kept) {
            beginInsertRows({}, at, at);
            m_rows.insert(at, row);
            endInsertRows();
        }
    }
    // Emitted once for the whole range rather than once per row.
    finishChange(before);
}

void ProxySearchModel::beginWholeChange() {
    // The count is taken before the source changes, for the comparison in endWholeChange.
    m_countBefore = rowCount();
    beginResetModel();
}

void ProxySearchModel::endWholeChange() {
    // Recompute only after the source has finished, so that matching reads the new rows.
    recompute();
    endResetModel();
    finishChange(m_countBefore);
}
