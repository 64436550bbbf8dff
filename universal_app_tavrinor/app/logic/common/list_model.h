#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>
#include <algorithm>
#include <concepts>
#include <functional>
#include <utility>

// The non-template part of ListModel: what QML reads besides the rows.
class ListModelBase : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;
    int count() const { return rowCount(); }

signals:
    void countChanged();
    // After every change of the rows, once.
    void itemsChanged();
};

// A list of values shown by a ListView: each role is a name and how to read
// it from a value. Changes go by rows, so a view keeps its position and
// delegates: a new page inserts its rows, a changed value changes its row,
// only a whole new list resets the model. Roles never carry secrets: a role
// list is the one place that decides what a value shows to QML.
template <typename T>
class ListModel : public ListModelBase {
public:
    struct Role {
        QByteArray name;
        std::function<QVariant(const T &)> read;
    };

    explicit ListModel(QList<Role> roles, QObject *parent = nullptr)
        : ListModelBase(parent), m_roles(std::move(roles)) {}

    const QList<T> &items() const { return m_items; }
    bool isEmpty() const { return m_items.isEmpty(); }
    qsizetype size() const { return m_items.size(); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }

    QVariant data(const QModelIndex &index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
        const qsizetype at = role - Qt::UserRole;
        if (at < 0 || at >= m_roles.size()) return {};
        return m_roles[at].read(m_items[index.row()]);
    }

    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        for (qsizetype i = 0; i < m_roles.size(); ++i) names.insert(Qt::UserRole + int(i), m_roles[i].name);
        return names;
    }

    void append(const QList<T> &values) {
        if (values.isEmpty()) return;
        beginInsertRows({}, int(m_items.size()), int(m_items.size() + values.size() - 1));
        m_items.append(values);
        endInsertRows();
        emit countChanged();
        emit itemsChanged();
    }

    // A row inserted before `row` (at the end for the size).
    void insert(qsizetype row, const T &value) {
        row = std::clamp<qsizetype>(row, 0, m_items.size());
        beginInsertRows({}, int(row), int(row));
        m_items.insert(row, value);
        endInsertRows();
        emit countChanged();
        emit itemsChanged();
    }

    // Changes one row; nothing happens when the value is the same (for
    // values that can be compared).
    void replace(qsizetype row, const T &value) {
        if (row < 0 || row >= m_items.size()) return;
        if constexpr (std::equality_comparable<T>)
            if (m_items[row] == value) return;
        m_items[row] = value;
        const QModelIndex at = index(int(row));
        emit dataChanged(at, at);
        emit itemsChanged();
    }

    void removeAt(qsizetype row) {
        if (row < 0 || row >= m_items.size()) return;
        beginRemoveRows({}, int(row), int(row));
        m_items.removeAt(row);
        endRemoveRows();
        emit countChanged();
        emit itemsChanged();
    }

    // A whole new list; nothing happens when it is the same (for values
    // that can be compared).
    void setItems(const QList<T> &values) {
        if constexpr (std::equality_comparable<T>)
            if (values == m_items) return;
        beginResetModel();
        m_items = values;
        endResetModel();
        emit countChanged();
        emit itemsChanged();
    }

    void clear() { setItems({}); }

    // The first row whose value satisfies `pred`, or -1.
    template <typename Pred>
    qsizetype indexWhere(Pred &&pred) const {
        for (qsizetype i = 0; i < m_items.size(); ++i)
            if (pred(m_items[i])) return i;
        return -1;
    }

private:
    QList<Role> m_roles;
    QList<T> m_items;
};
