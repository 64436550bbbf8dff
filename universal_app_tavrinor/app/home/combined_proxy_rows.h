#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <array>

// The signed-in proxy list as one list: the bought rows, then the MTProto
// rows, then the own rows, each section a list model of its own (the
// store's search models, through their ProxyRowsModel). Every role of the
// sections by name, and "kind": "remote", "mt" or "local". A section's
// inserts, removals and changes reach the view as inserts, removals and
// changes at the section's place, so a new page of bought proxies is one
// insert after the bought rows and the view keeps its position.
class CombinedProxyRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *remote READ remote WRITE setRemote NOTIFY sectionsChanged)
    Q_PROPERTY(QAbstractItemModel *mt READ mt WRITE setMt NOTIFY sectionsChanged)
    Q_PROPERTY(QAbstractItemModel *local READ local WRITE setLocal NOTIFY sectionsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Section { remoteSection, mtSection, localSection };

    explicit CombinedProxyRows(QObject *parent = nullptr);
    ~CombinedProxyRows() override;

    QAbstractItemModel *remote() const { return m_sections[remoteSection]; }
    QAbstractItemModel *mt() const { return m_sections[mtSection]; }
    QAbstractItemModel *local() const { return m_sections[localSection]; }
    void setRemote(QAbstractItemModel *model) { setSection(remoteSection, model); }
    void setMt(QAbstractItemModel *model) { setSection(mtSection, model); }
    void setLocal(QAbstractItemModel *model) { setSection(localSection, model); }
    int count() const { return rowCount(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static constexpr int kKindRole = Qt::UserRole + 1;

signals:
    void sectionsChanged();
    void countChanged();

private:
    void setSection(Section section, QAbstractItemModel *model);
    int offset(Section section) const;
    int sectionRows(Section section) const;
    int roleFor(const QByteArray &name) const;

    std::array<QPointer<QAbstractItemModel>, 3> m_sections;
    std::array<QList<QMetaObject::Connection>, 3> m_connections;
    // The roles handed out, by name: they stay once given.
    mutable QHash<QByteArray, int> m_roles;
};
