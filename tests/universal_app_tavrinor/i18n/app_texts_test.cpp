/*
 * Checks the application's text tables, every *.tsv file in TAVRINOR_TEXTS_DIR in name order,
 * against the compiled catalogue. readTables turns each line into a Row with its cells unescaped.
 * The first test reads each parameterless row's key as a Tr property in both languages and
 * compares UTF-8 bytes. The second checks that Tr has no property beyond the rows' keys and the
 * two names the key set starts with. The third pins that one English text may sit under two keys.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QSet>

#include "universal_app_tavrinor/i18n/tr.h"

// The application's own tables against what the build compiled from them.
namespace {

struct Row {
    QString where, key, en, ru;
    // True when a fourth cell holds anything but whitespace; the byte comparison skips such rows,
    // since a text with parameters is not a property.
    bool hasParameters;
};

// A backslash escape turns \n into a newline and \t into a tab, and any other escaped character
// stands for itself, so a\\b gives a\b; a lone backslash at the end is kept as it is.
QString unescape(const QString &cell) {
    QString out;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        if (cell[i] == QLatin1Char('\\') && i + 1 < cell.size()) {
            const QChar next = cell[++i];
            out += next == QLatin1Char('n') ? QChar('\n') : next == QLatin1Char('t') ? QChar('\t') : next;
        } else {
            out += cell[i];
        }
    }
    return out;
}

QList<Row> readTables() {
    QList<Row> rows;
    const QDir dir(QStringLiteral(TAVRINOR_TEXTS_DIR));
    for (const QString &name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].isEmpty() || lines[i].startsWith(QLatin1Char('#'))) continue;
            const QStringList cells = lines[i].split(QLatin1Char('\t'));
            // A line with fewer than three tab-separated cells (key, English, Russian) is skipped
            // without a failure.
            if (cells.size() < 3) continue;
            // where reads like name.tsv:12, the 1-based line number, and SCOPED_TRACE shows it
            // with any failing comparison.
            rows.append({name + QLatin1Char(':') + QString::number(i + 1), cells[0], unescape(cells[1]),
                         unescape(cells[2]), cells.size() > 3 && !cells[3].trimmed().isEmpty()});
        }
    }
    return rows;
}

TEST(AppTexts, EveryRowIsCompiledByteForByteInBothLanguages) {
    const QList<Row> rows = readTables();
    // Keeps an empty or misread directory from letting the loop pass with nothing checked.
    ASSERT_GT(rows.size(), 70);
    Tr english(AppLocalizations::english());
    Tr russian(AppLocalizations::russian());
    for (const Row &row : rows) {
        if (row.hasParameters) continue;
        SCOPED_TRACE(row.where.toStdString());
        EXPECT_EQ(english.property(row.key.toLatin1()).toString().toUtf8(), row.en.toUtf8());
        EXPECT_EQ(russian.property(row.key.toLatin1()).toString().toUtf8(), row.ru.toUtf8());
    }
}

TEST(AppTexts, TrHasNoPropertyThatIsNotARow) {
    // Neither name has a row of its own: objectName comes from QObject.
    QSet<QString> keys{QStringLiteral("objectName"), QStringLiteral("language")};
    for (const Row &row : readTables()) keys.insert(row.key);
    const QMetaObject &meta = Tr::staticMetaObject;
    for (int i = 0; i < meta.propertyCount(); ++i)
        EXPECT_TRUE(keys.contains(QString::fromLatin1(meta.property(i).name()))) << meta.property(i).name();
}

TEST(AppTexts, KeysNameTheTextNotItsEnglish) {
    // Texts equal in English but not in Russian have keys of their own.
    const AppLocalizations &en = AppLocalizations::english();
    const AppLocalizations &ru = AppLocalizations::russian();
    EXPECT_EQ(en.ipTypeDedicated(), en.subscriptionTitleDedicated());
    // The two Russian texts differ, so the keys were not merged by their shared English.
    EXPECT_NE(ru.ipTypeDedicated(), ru.subscriptionTitleDedicated());
}

}  // namespace
