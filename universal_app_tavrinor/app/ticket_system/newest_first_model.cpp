/*
 * Reverses the source rows by sorting on row number, descending, and re-sorts whenever the source
 * changes.
 */
#include "universal_app_tavrinor/app/ticket_system/newest_first_model.h"

NewestFirstModel::NewestFirstModel(QObject *parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

bool NewestFirstModel::lessThan(const QModelIndex &left, const QModelIndex &right) const {
    return left.row() > right.row();
}
