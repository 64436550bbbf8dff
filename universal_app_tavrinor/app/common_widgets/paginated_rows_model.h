#pragma once

#include <QIdentityProxyModel>
#include <QtQml/qqmlregistration.h>

// The rows of a paginated list: every row of `source`, and whether the next
// page is loading (the list then shows its spinner after the last row; the
// spinner is no row). Changes of the source pass through row by row, so the
// view keeps its delegates and position; only a reset of the source resets it.
class PaginatedRowsModel : public QIdentityProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *source READ sourceModel WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool isLoading READ isLoading WRITE setLoading NOTIFY isLoadingChanged)
    // The rows of the source (the items loaded so far).
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemCountChanged)
public:
    // How close to the end a scroll asks for the next page.
    static constexpr double loadMoreDistance = 200;

    explicit PaginatedRowsModel(QObject *parent = nullptr);
    ~PaginatedRowsModel() override;

    void setSource(QAbstractItemModel *source);
    bool isLoading() const { return m_isLoading; }
    void setLoading(bool loading);
    int itemCount() const { return rowCount(); }

    // Whether a scroll to `offset` of at most `maxScrollExtent` asks for
    // the next page: not while a page loads, else within 200 px of the end
    // (a list shorter than its view, extent 0, asks at any offset).
    Q_INVOKABLE static bool shouldLoadMore(bool isLoading, double offset, double maxScrollExtent);

signals:
    void sourceChanged();
    void isLoadingChanged();
    void itemCountChanged();

private:
    bool m_isLoading = false;
    QMetaObject::Connection m_sourceGone;
};
