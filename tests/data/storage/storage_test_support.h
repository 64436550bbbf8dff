#pragma once

#include <QString>
#include <QTemporaryDir>

#include "shared/app_logger.h"

namespace storage_test {

// A preference file path inside a fresh temporary folder, and a way to make
// that folder unwritable for real (even for root): the folder is moved away
// and a plain file takes its name, so saving the preference file fails;
// repairWrites() puts the folder (and the file as last saved) back.
class PreferenceFolder {
public:
    PreferenceFolder();
    QString filePath() const { return m_folder + QStringLiteral("/preferences.json"); }
    QString folder() const { return m_folder; }
    void breakWrites();
    void repairWrites();
    QByteArray fileText() const;

private:
    QTemporaryDir m_root;
    QString m_folder;
};

// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);

// Every logged line so far, joined, for "no secret in the log" checks.
QString loggedText();
int countLogged(const QString &fragment);

}  // namespace storage_test
