/*
 * Implements the storage test helpers. PreferenceFolder makes a prefs folder inside its own
 * temporary directory. breakWrites renames that folder aside and creates an empty file under its
 * name, so nothing can be written beneath that path until repairWrites removes the file and
 * renames the folder back. The log helpers scan appLogger's history.
 */
#include "storage_test_support.h"

#include <QDir>
#include <QFile>

namespace storage_test {

PreferenceFolder::PreferenceFolder() : m_folder(m_root.path() + QStringLiteral("/prefs")) { QDir().mkpath(m_folder); }

void PreferenceFolder::breakWrites() {
    QDir().rename(m_folder, m_folder + QStringLiteral(".saved"));
    QFile blocker(m_folder);
    // Opening write-only creates the file empty; the QFile closes it when it goes out of scope.
    blocker.open(QIODevice::WriteOnly);
}

void PreferenceFolder::repairWrites() {
    // The blocking file must go first, or the rename back would find its name taken.
    QFile::remove(m_folder);
    QDir().rename(m_folder + QStringLiteral(".saved"), m_folder);
}

QByteArray PreferenceFolder::fileText() const { return readFile(filePath()); }

QByteArray readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QString loggedText() {
    QString text;
    for (const auto &entry : appLogger().history()) text += entry.text + QLatin1Char('\n');
    return text;
}

int countLogged(const QString &fragment) {
    int count = 0;
    // Each history entry counts once, however often it contains the fragment.
    for (const auto &entry : appLogger().history()) count += entry.text.contains(fragment) ? 1 : 0;
    return count;
}

}  // namespace storage_test
