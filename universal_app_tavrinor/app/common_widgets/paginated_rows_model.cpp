/*
 * Shows a source model to a QML list unchanged and adds a loading flag and a row count. The row
 * count's signal follows every insert, removal, reset and layout change. setSource also resets the
 * view when the source object is destroyed. shouldLoadMore decides from the scroll position when
 * the next page is wanted.
 */
#include "universal_app_tavrinor/app/common_widgets/paginated_rows_model.h"

PaginatedRowsModel::PaginatedRowsModel(QObject *parent) : QIdentityProxyModel(parent) {
    for (auto rowsChange : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, rowsChange, this, &PaginatedRowsModel::itemCountChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &PaginatedRowsModel::itemCountChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &PaginatedRowsModel::itemCountChanged);
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, &PaginatedRowsModel::sourceChanged);
}

PaginatedRowsModel::~PaginatedRowsModel() = default;

void PaginatedRowsModel::setSource(QAbstractItemModel *source) {
    // Setting the same source again emits nothing.
    if (source == sourceModel()) return;
    // Drops the watch on the previous source, so that source's destruction no longer resets this
    // model.
    disconnect(m_sourceGone);
    setSourceModel(source);
    // The base forgets a source that goes without telling the view: the view
    // starts over with no rows.
    if (source)
        m_sourceGone = connect(source, &QObject::destroyed, this, [this] {
            beginResetModel();
            endResetModel();
            emit sourceChanged();
        });
    emit itemCountChanged();
}

void PaginatedRowsModel::setLoading(bool loading) {
    if (loading == m_isLoading) return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

bool PaginatedRowsModel::shouldLoadMore(bool isLoading, double offset, double maxScrollExtent) {
    if (isLoading) return false;
    // With loadMoreDistance 200 and an extent of 1000, offsets from 800 up ask for the next page.
    return offset >= maxScrollExtent - loadMoreDistance;
}
