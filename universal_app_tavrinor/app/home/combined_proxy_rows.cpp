/*
 * Concatenates three unowned list models into one flat list model: remote rows first, then mt,
 * then local. Each row gets the section's roles by name plus a "kind" role. Every structural
 * signal of a section is relayed with its rows shifted by the row counts of the sections before
 * it. Layout changes and moves become a full reset. Role numbers are given out by name on first
 * sight and kept in m_roles.
 */
#include "universal_app_tavrinor/app/home/combined_proxy_rows.h"

namespace {

// Indexed by Section: remote 0, mt 1, local 2.
const char *const kKinds[] = {"remote", "mt", "local"};

}  // namespace

CombinedProxyRows::CombinedProxyRows(QObject *parent) : QAbstractListModel(parent) {
    // "kind" is registered first, so roleFor numbers new names from kKindRole + 1 upward.
    m_roles.insert(QByteArrayLiteral("kind"), kKindRole);
}

CombinedProxyRows::~CombinedProxyRows() {
    // The sections are not owned and may outlive this object, so their connections to the lambdas
    // that capture `this` are cut here.
    for (auto &connections : m_connections)
        for (const auto &connection : std::as_const(connections)) disconnect(connection);
}

int CombinedProxyRows::sectionRows(Section section) const {
    return m_sections[section] ? m_sections[section]->rowCount() : 0;
}

// Example: with 5 remote rows and 2 mt rows, the local section starts at row 7.
int CombinedProxyRows::offset(Section section) const {
    int rows = 0;
    for (int s = 0; s < section; ++s) rows += sectionRows(Section(s));
    return rows;
}

int CombinedProxyRows::rowCount(const QModelIndex &parent) const {
    if (parent.isValid()) return 0;
    return sectionRows(remoteSection) + sectionRows(mtSection) + sectionRows(localSection);
}

int CombinedProxyRows::roleFor(const QByteArray &name) const {
    const auto found = m_roles.constFind(name);
    if (found != m_roles.constEnd()) return *found;
    // m_roles already holds "kind", so the first new name gets kKindRole + 1, the next kKindRole +
    // 2, and so on.
    const int role = kKindRole + int(m_roles.size());
    m_roles.insert(name, role);
    return role;
}

QHash<int, QByteArray> CombinedProxyRows::roleNames() const {
    // Names are registered before the hash is built, so a role shared by two sections maps to one
    // number in the combined model.
    for (const auto &section : m_sections)
        if (section)
            for (const QByteArray &name : section->roleNames()) roleFor(name);
    QHash<int, QByteArray> names;
    for (auto it = m_roles.constBegin(); it != m_roles.constEnd(); ++it) names.insert(it.value(), it.key());
    return names;
}

QVariant CombinedProxyRows::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() < 0) return {};
    int row = index.row();
    // Subtracts each section's row count until the row falls inside one; a null section counts as
    // zero rows and is skipped.
    for (int s = 0; s < 3; ++s) {
        const int rows = sectionRows(Section(s));
        if (row >= rows) {
            row -= rows;
            continue;
        }
        if (role == kKindRole) return QString::fromLatin1(kKinds[s]);
        // An unknown role number has no name, and an empty result follows.
        const QByteArray name = m_roles.key(role);
        if (name.isEmpty()) return {};
        QAbstractItemModel *model = m_sections[s];
        // The source role is looked up by name on every call, because each section numbers its
        // roles on its own.
        const int sourceRole = model->roleNames().key(name, -1);
        if (sourceRole < 0) return {};
        return model->data(model->index(row, 0), sourceRole);
    }
    return {};
}

void CombinedProxyRows::setSection(Section section, QAbstractItemModel *model) {
    // Setting the same model again neither resets nor emits.
    if (m_sections[section] == model) return;
    // A reset wraps the swap, because the rows of every later section move.
    beginResetModel();
    for (const auto &connection : std::as_const(m_connections[section])) disconnect(connection);
    m_connections[section].clear();
    m_sections[section] = model;
    if (model) {
        auto &c = m_connections[section];
        c << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                     [this, section](const QModelIndex &, int first, int last) {
                         // Earlier sections are unchanged during this insert, so the offset is
                         // already right. Example: a source insert of rows 0–1 in local, after 7
                         // rows, becomes rows 7–8.
                         const int at = offset(section);
                         beginInsertRows({}, at + first, at + last);
                     })
          << connect(model, &QAbstractItemModel::rowsInserted, this,
                     [this] {
                         endInsertRows();
                         emit countChanged();
                     })
          << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                     [this, section](const QModelIndex &, int first, int last) {
                         const int at = offset(section);
                         beginRemoveRows({}, at + first, at + last);
                     })
          << connect(model, &QAbstractItemModel::rowsRemoved, this,
                     [this] {
                         endRemoveRows();
                         emit countChanged();
                     })
          << connect(
                 model, &QAbstractItemModel::dataChanged, this,
                 [this, section](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                     // Reads the section through its guarded pointer, because the connection is
                     // removed when the section is replaced.
                     QAbstractItemModel *source = m_sections[section];
                     QList<int> mapped;
                     const auto names = source->roleNames();
                     for (int role : roles)
                         if (names.contains(role)) mapped << roleFor(names.value(role));
                     const int at = offset(section);
                     // A change limited to roles this model does not know is dropped. An empty
                     // role list means all roles and is passed on as empty.
                     if (!roles.isEmpty() && mapped.isEmpty()) return;
                     emit dataChanged(index(at + topLeft.row()), index(at + bottomRight.row()), mapped);
                 })
          << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); })
          << connect(model, &QAbstractItemModel::modelReset, this,
                     [this] {
                         endResetModel();
                         emit countChanged();
                     })
          << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); })
          << connect(model, &QAbstractItemModel::layoutChanged, this,
                     [this] {
                         endResetModel();
                         emit countChanged();
                     })
          << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { beginResetModel(); })
          << connect(model, &QAbstractItemModel::rowsMoved, this, [this] {
                 endResetModel();
                 emit countChanged();
             });
    }
    // The reset ends only after the new section and its connections are in place.
    endResetModel();
    emit sectionsChanged();
    emit countChanged();
}
