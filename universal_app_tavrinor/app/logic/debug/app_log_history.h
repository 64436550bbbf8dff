#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "shared/app_logger.h"

// The in-app logger's history as rows for the log screen: filled from the
// history when built, then one row appended per new entry (the oldest row
// dropped as the logger drops it). Entries are redacted by the logger before
// they are kept, so what is shown or shared holds no secret.
class AppLogHistory : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { TimeRole = Qt::UserRole + 1, LevelRole, TextRole };

    explicit AppLogHistory(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_entries.size()); }

    // One entry as text: "2026-12-15 00:01:02.345 [INFO] text", its error and
    // stack trace on the lines below.
    static QString entryText(const AppLogEntry &entry);
    // Every row as text, one entry after another.
    QString text() const;
    // Where sharing proposes to save: "tavrinor-log-yyyyMMdd-HHmmss.txt" in
    // the documents folder.
    Q_INVOKABLE QUrl suggestedFile() const;
    // Writes the rows as UTF-8 text to a local file (written whole or not at all).
    Q_INVOKABLE bool saveTo(const QUrl &file) const;

signals:
    void countChanged();

private:
    void append(const AppLogEntry &entry);
    void reload();

    QList<AppLogEntry> m_entries;
};
