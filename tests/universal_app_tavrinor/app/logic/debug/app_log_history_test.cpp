/*
 * Tests the list model that mirrors the app logger's shared history. The model starts with the
 * entries already logged and adds a row for each new entry. It drops its oldest row when the
 * logger's limit trims the history, and it empties when the logger clears. It can save its rows as
 * text to a local file. Because the logger is global, the fixture clears its history and restores
 * its limit around every test.
 */
#include "universal_app_tavrinor/app/logic/debug/app_log_history.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "data/storage/storage_test_support.h"
#include "shared/log.h"

namespace {

class AppLogHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        appLogger().clearHistory();
        // The limit is read before any test changes it, so TearDown can put it back.
        limit = appLogger().historyLimit();
    }
    void TearDown() override {
        appLogger().setHistoryLimit(limit);
        appLogger().clearHistory();
    }
    static QString textAt(const AppLogHistory &history, int row) {
        // Reads a row through data() with TextRole, the same way a view reads it.
        return history.data(history.index(row), AppLogHistory::TextRole).toString();
    }
    qsizetype limit = 0;
};

TEST_F(AppLogHistoryTest, StartsWithTheHistoryAndAppendsRowByRow) {
    Log::i(QStringLiteral("first"));
    AppLogHistory history;
    ASSERT_EQ(history.rowCount(), 1);
    QSignalSpy inserted(&history, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&history, &QAbstractItemModel::modelReset);
    Log::w(QStringLiteral("second"));
    Log::e(QStringLiteral("third"), {}, QStringLiteral("#0 frame"));
    // Two appends give two rowsInserted signals and no reset, so views update row by row.
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(history.count(), 3);
    EXPECT_EQ(textAt(history, 1), QStringLiteral("second"));
    EXPECT_EQ(history.data(history.index(1), AppLogHistory::LevelRole).toString(), QStringLiteral("WARNING"));
    // The entry logged with a stack carries that stack in its text row.
    EXPECT_TRUE(textAt(history, 2).contains(QStringLiteral("#0 frame")));
    appLogger().clearHistory();
    // Clearing the logger's history empties the model as well.
    EXPECT_EQ(history.count(), 0);
}

TEST_F(AppLogHistoryTest, DropsItsOldestRowAsTheLoggerDoes) {
    appLogger().setHistoryLimit(3);
    AppLogHistory history;
    for (int i = 0; i < 5; ++i) Log::i(QStringLiteral("entry %1").arg(i));
    ASSERT_EQ(history.count(), 3);
    // With a limit of 3 and five entries, entries 0 and 1 are dropped, which leaves entries 2, 3
    // and 4 in order.
    EXPECT_EQ(textAt(history, 0), QStringLiteral("entry 2"));
    EXPECT_EQ(textAt(history, 2), QStringLiteral("entry 4"));
    EXPECT_EQ(appLogger().history().size(), 3);
}

TEST_F(AppLogHistoryTest, SavesTheRowsAsTextWithoutSecrets) {
    AppLogHistory history;
    Log::i(QStringLiteral("plain line"));
    Log::i(QStringLiteral(R"(body {"password": "Hidden-Pw-1"})"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    ASSERT_TRUE(history.saveTo(QUrl::fromLocalFile(path)));
    const QString text = QString::fromUtf8(storage_test::readFile(path));
    EXPECT_TRUE(text.contains(QStringLiteral("[INFO] plain line"))) << text.toStdString();
    // The password value from the logged body does not appear in the saved text.
    EXPECT_FALSE(text.contains(QStringLiteral("Hidden-Pw-1")));
    // Two entries give two lines, each ending in a newline.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 2);
    // A URL that is not a local file is refused.
    EXPECT_FALSE(history.saveTo(QUrl(QStringLiteral("https://example.invalid/log.txt"))));
    EXPECT_TRUE(history.suggestedFile().fileName().endsWith(QStringLiteral(".txt")));
}

}  // namespace
