#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The rows of a paginated list: every row of `source`, followed while
// `isLoading` by one loading row (role `isLoadingRow` true; every other role
// empty there). Changes of the source pass through row by row, so the view
// keeps its delegates and position; only a reset of the source resets it.
class PaginatedRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool isLoading READ isLoading WRITE setLoading NOTIFY isLoadingChanged)
    // The rows of the source (the items loaded so far).
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemCountChanged)
    // Counts the changes of the rows, so a binding over rowData() follows them.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    // How close to the end a scroll asks for the next page.
    static constexpr double loadMoreDistance = 200;

    explicit PaginatedRowsModel(QObject *parent = nullptr);
    ~PaginatedRowsModel() override;

    QAbstractItemModel *source() const { return m_source; }
    void setSource(QAbstractItemModel *source);
    bool isLoading() const { return m_isLoading; }
    void setLoading(bool loading);
    int itemCount() const;
    int revision() const { return m_revision; }

    // The roles of `row` by name; empty for the loading row and out of range.
    // A plain map: a view keeps reusing delegates whose contents hold it
    // (a delegate that keeps its row's model object is never reused).
    Q_INVOKABLE QVariantMap rowData(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Whether a scroll to `offset` of at most `maxScrollExtent` asks for
    // the next page: not while a page loads, else within 200 px of the end
    // (a list shorter than its view, extent 0, asks at any offset).
    Q_INVOKABLE static bool shouldLoadMore(bool isLoading, double offset, double maxScrollExtent);

signals:
    void sourceChanged();
    void isLoadingChanged();
    void itemCountChanged();
    void revisionChanged();

private:
    int loadingRole() const;
    void connectSource();
    void bump();

    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_connections;
    bool m_isLoading = false;
    // The rows of the source as this model last reported them.
    int m_sourceRows = 0;
    int m_revision = 0;
};
