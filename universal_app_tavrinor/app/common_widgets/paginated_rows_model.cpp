#include "universal_app_tavrinor/app/common_widgets/paginated_rows_model.h"

#include <algorithm>
#include <utility>

PaginatedRowsModel::PaginatedRowsModel(QObject *parent) : QAbstractListModel(parent) {}

PaginatedRowsModel::~PaginatedRowsModel() = default;

int PaginatedRowsModel::itemCount() const { return m_sourceRows; }

void PaginatedRowsModel::bump() {
    ++m_revision;
    emit revisionChanged();
}

QVariantMap PaginatedRowsModel::rowData(int row) const {
    QVariantMap values;
    if (!m_source || row < 0 || row >= m_sourceRows) return values;
    const QModelIndex at = m_source->index(row, 0);
    const QHash<int, QByteArray> names = m_source->roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        values.insert(QString::fromUtf8(it.value()), m_source->data(at, it.key()));
    return values;
}

int PaginatedRowsModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid()) return 0;
    return m_sourceRows + (m_isLoading ? 1 : 0);
}

int PaginatedRowsModel::loadingRole() const {
    // One past the source's highest role, so the names never clash.
    int highest = Qt::UserRole;
    if (m_source) {
        const QHash<int, QByteArray> names = m_source->roleNames();
        for (auto it = names.cbegin(); it != names.cend(); ++it) highest = std::max(highest, it.key());
    }
    return highest + 1;
}

QHash<int, QByteArray> PaginatedRowsModel::roleNames() const {
    QHash<int, QByteArray> names = m_source ? m_source->roleNames() : QAbstractListModel::roleNames();
    names.insert(loadingRole(), QByteArrayLiteral("isLoadingRow"));
    return names;
}

QVariant PaginatedRowsModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const bool loadingRow = index.row() >= m_sourceRows;
    if (role == loadingRole()) return loadingRow;
    if (loadingRow || !m_source) return {};
    return m_source->data(m_source->index(index.row(), 0), role);
}

void PaginatedRowsModel::setSource(QAbstractItemModel *source) {
    if (source == m_source) return;
    beginResetModel();
    for (const auto &connection : std::exchange(m_connections, {})) disconnect(connection);
    m_source = source;
    m_sourceRows = source ? source->rowCount() : 0;
    connectSource();
    endResetModel();
    emit sourceChanged();
    emit itemCountChanged();
    bump();
}

void PaginatedRowsModel::connectSource() {
    if (!m_source) return;
    QAbstractItemModel *src = m_source;
    auto top = [](const QModelIndex &parent) { return !parent.isValid(); };
    m_connections << connect(src, &QAbstractItemModel::rowsAboutToBeInserted, this,
                             [this, top](const QModelIndex &parent, int first, int last) {
                                 if (top(parent)) beginInsertRows({}, first, last);
                             });
    m_connections << connect(src, &QAbstractItemModel::rowsInserted, this,
                             [this, top](const QModelIndex &parent, int first, int last) {
                                 if (!top(parent)) return;
                                 m_sourceRows += last - first + 1;
                                 endInsertRows();
                                 emit itemCountChanged();
                                 bump();
                             });
    m_connections << connect(src, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                             [this, top](const QModelIndex &parent, int first, int last) {
                                 if (top(parent)) beginRemoveRows({}, first, last);
                             });
    m_connections << connect(src, &QAbstractItemModel::rowsRemoved, this,
                             [this, top](const QModelIndex &parent, int first, int last) {
                                 if (!top(parent)) return;
                                 m_sourceRows -= last - first + 1;
                                 endRemoveRows();
                                 emit itemCountChanged();
                                 bump();
                             });
    m_connections << connect(src, &QAbstractItemModel::dataChanged, this,
                             [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                                 if (from.parent().isValid()) return;
                                 emit dataChanged(index(from.row()), index(to.row()), roles);
                                 bump();
                             });
    // Moves and layout changes are rare in these lists: the view starts over.
    auto resetFromSource = [this] {
        beginResetModel();
        m_sourceRows = m_source ? m_source->rowCount() : 0;
        endResetModel();
        emit itemCountChanged();
        bump();
    };
    m_connections << connect(src, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    m_connections << connect(src, &QAbstractItemModel::modelReset, this, [this] {
        m_sourceRows = m_source ? m_source->rowCount() : 0;
        endResetModel();
        emit itemCountChanged();
        bump();
    });
    m_connections << connect(src, &QAbstractItemModel::rowsMoved, this, resetFromSource);
    m_connections << connect(src, &QAbstractItemModel::layoutChanged, this, resetFromSource);
    // The pointer is already cleared when the source announces its end.
    m_connections << connect(src, &QObject::destroyed, this, [this] {
        beginResetModel();
        for (const auto &connection : std::exchange(m_connections, {})) disconnect(connection);
        m_sourceRows = 0;
        endResetModel();
        emit sourceChanged();
        emit itemCountChanged();
        bump();
    });
}

void PaginatedRowsModel::setLoading(bool loading) {
    if (loading == m_isLoading) return;
    if (loading) {
        beginInsertRows({}, m_sourceRows, m_sourceRows);
        m_isLoading = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, m_sourceRows, m_sourceRows);
        m_isLoading = false;
        endRemoveRows();
    }
    emit isLoadingChanged();
}

bool PaginatedRowsModel::shouldLoadMore(bool isLoading, double offset, double maxScrollExtent) {
    if (isLoading) return false;
    return offset >= maxScrollExtent - loadMoreDistance;
}
