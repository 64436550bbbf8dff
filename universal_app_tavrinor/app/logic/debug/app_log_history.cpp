/*
 * Serves the logger's kept entries to QML as rows with time, level and text roles, and exports
 * them as a text file. The constructor copies the history and then follows the logger: a new entry
 * is appended, trimming the front to the logger's limit, and a cleared history reloads everything.
 * Both display and export put the error and stack trace below the message.
 */
#include "universal_app_tavrinor/app/logic/debug/app_log_history.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QSaveFile>

#include "shared/log.h"

// The copy is taken before the connections, so rows after it arrive only through append or reload.
AppLogHistory::AppLogHistory(QObject *parent) : QAbstractListModel(parent), m_entries(appLogger().history()) {
    connect(&appLogger(), &AppLogger::entryAdded, this, &AppLogHistory::append);
    connect(&appLogger(), &AppLogger::historyCleared, this, &AppLogHistory::reload);
}

int AppLogHistory::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant AppLogHistory::data(const QModelIndex &index, int role) const {
    // Rows past the list give an empty value instead of reading out of range.
    if (!index.isValid() || index.row() >= m_entries.size()) return {};
    const AppLogEntry &entry = m_entries.at(index.row());
    switch (role) {
        case TimeRole:
            return entry.time.toString(QStringLiteral("HH:mm:ss.zzz"));
        case LevelRole:
            return appLogLevelTitle(entry.level);
        case TextRole:
        case Qt::DisplayRole: {
            QString text = entry.text;
            // An error equal to the message text is left out, so the same line is not shown twice.
            if (!entry.errorObject.isEmpty() && entry.errorObject != entry.text)
                text += QStringLiteral("\n") + entry.errorObject;
            if (!entry.stackTrace.isEmpty()) text += QStringLiteral("\n") + entry.stackTrace;
            return text;
        }
        default:
            return {};
    }
}

QHash<int, QByteArray> AppLogHistory::roleNames() const {
    return {{TimeRole, "time"}, {LevelRole, "level"}, {TextRole, "text"}};
}

void AppLogHistory::append(const AppLogEntry &entry) {
    // The logger has already dropped its oldest entry when it was full.
    const qsizetype limit = appLogger().historyLimit();
    // Drops enough front rows that, after the append, the row count equals the limit: with a limit
    // of 500 and 500 rows, drop is 1, row 0 goes, and the new entry lands at row 499. A limit of
    // zero or less keeps every row.
    if (limit > 0 && m_entries.size() >= limit) {
        const int drop = int(m_entries.size() - limit + 1);
        beginRemoveRows({}, 0, drop - 1);
        m_entries.remove(0, drop);
        endRemoveRows();
    }
    // The insert position is taken after any removal, so it is the current end.
    beginInsertRows({}, count(), count());
    m_entries.append(entry);
    endInsertRows();
    emit countChanged();
}

// The whole list is replaced from the logger, so views reset rather than update row by row.
void AppLogHistory::reload() {
    beginResetModel();
    m_entries = appLogger().history();
    endResetModel();
    emit countChanged();
}

QString AppLogHistory::entryText(const AppLogEntry &entry) {
    QString line = QStringLiteral("%1 [%2] %3")
                       .arg(entry.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                            appLogLevelTitle(entry.level), entry.text);
    // Export labels the error line, unlike the screen text, which adds it bare.
    if (!entry.errorObject.isEmpty() && entry.errorObject != entry.text)
        line += QStringLiteral("\n  error: ") + entry.errorObject;
    if (!entry.stackTrace.isEmpty()) line += QStringLiteral("\n") + entry.stackTrace;
    return line;
}

QString AppLogHistory::text() const {
    QString text;
    for (const AppLogEntry &entry : m_entries) text += entryText(entry) + QLatin1Char('\n');
    return text;
}

QUrl AppLogHistory::suggestedFile() const {
    const QString name = QStringLiteral("tavrinor-log-%1.txt")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    return QUrl::fromLocalFile(
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name));
}

bool AppLogHistory::saveTo(const QUrl &file) const {
    if (!file.isLocalFile()) {
        Log::w(QStringLiteral("The log can only be saved to a local file"), QStringLiteral("logs"));
        return false;
    }
    QSaveFile out(file.toLocalFile());
    // Short-circuiting means commit runs only after a successful open and write; any failure logs
    // the file's error string and returns false.
    if (!out.open(QIODevice::WriteOnly) || out.write(text().toUtf8()) < 0 || !out.commit()) {
        Log::w(QStringLiteral("The log was not saved: %1").arg(out.errorString()), QStringLiteral("logs"));
        return false;
    }
    return true;
}
