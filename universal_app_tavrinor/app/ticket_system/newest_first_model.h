#pragma once

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

// The rows of `sourceModel` in reverse order, following its changes: the
// conversation is kept oldest first, and its list, laid out from the bottom
// up, shows the newest message at the bottom.
class NewestFirstModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit NewestFirstModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
