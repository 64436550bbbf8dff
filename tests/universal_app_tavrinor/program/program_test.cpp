#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "data/storage/database/local_store_module.h"
#include "data/storage/database/sqlite_database.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/support/screenshot.h"

// The program as a user starts it (build/bin/universal_app_tavrinor, loading
// bin/data/app.so), in a fresh home, in this test's X display (xvfb-run), with
// the API hosts on a loopback port nobody listens on.
namespace {

const QString kMockPassword = QStringLiteral("Mock-Pw-5d81e0");

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
        // No keychain service; a bus address that cannot connect (libdbus launches none then).
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const QString host = QStringLiteral("127.0.0.1:%1").arg(test::freeLocalPort());
        for (const char *name :
             {"TAVRINOR_API_HOST_PRIMARY", "TAVRINOR_API_HOST_FALLBACK", "TAVRINOR_API_HOST_DEVELOP"})
            env.insert(QString::fromLatin1(name), host);
        env.insert(QStringLiteral("TAVRINOR_MOCK_ENDPOINT_PASSWORD"), kMockPassword);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setProgram(test::binaryDir() + QStringLiteral("/bin/universal_app_tavrinor"));
    }

    void TearDown() override {
        process.kill();
        process.waitForFinished(5000);
    }

    // The program's data directory (its organisation-less application name).
    QString dataDirectory() const { return home.filePath(QStringLiteral("XDG_DATA_HOME/universal_app_tavrinor")); }

    bool waitForOutput(const QString &text, int timeoutMs = 20000) {
        return test::waitUntil(
                   [&] {
                       output += QString::fromUtf8(process.readAll());
                       return output.contains(text) || process.state() == QProcess::NotRunning;
                   },
                   timeoutMs) &&
               output.contains(text);
    }

    // The program's window: it opens at (10, 10) with 890 x 625 logical pixels.
    void expectWindowScreenshot(const QString &name) {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        QString error;
        EXPECT_FALSE(apptest::saveScreenshot(screen.copy(10, 10, 890, 625), name, &error).isEmpty())
            << error.toStdString();
    }

    QTemporaryDir home;
    QProcess process;
    QString output;
};

}  // namespace

TEST_F(ProgramTest, StartsInAFreshHomeAndShowsTheRootWithoutLoggingTheMockPassword) {
    process.start();
    ASSERT_TRUE(waitForOutput(QStringLiteral("ms after process start"))) << output.toStdString();
    // The sequence starts after that frame: its first line may come in a later read.
    EXPECT_TRUE(waitForOutput(QStringLiteral("[bootstrap] 💡 Запуск приложения в окружении: prod")))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("Uncaught exception"))) << output.toStdString();
    QTest::qWait(300);  // the root's frame: the start-up sequence may end after the first frame
    expectWindowScreenshot(QStringLiteral("program_start"));
    EXPECT_EQ(process.state(), QProcess::Running);
    output += QString::fromUtf8(process.readAll());
    EXPECT_FALSE(output.contains(kMockPassword));
}

TEST_F(ProgramTest, ADatabaseNewerThanTheBuildKeepsTheErrorWindowOpen) {
    const QString directory = QDir(dataDirectory()).filePath(LocalStoreModule::directoryName);
    ASSERT_TRUE(QDir().mkpath(directory));
    SqliteDatabase::open(QDir(directory).filePath(LocalStoreModule::fileName))->exec("PRAGMA user_version = 99");
    process.start();
    ASSERT_TRUE(waitForOutput(QStringLiteral("Uncaught exception"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Local database version 99 is newer than this application supports")));
    ASSERT_TRUE(waitForOutput(QStringLiteral("ms after process start"))) << output.toStdString();
    // The error window waits for the user: the program does not end by itself.
    EXPECT_FALSE(process.waitForFinished(500));
    expectWindowScreenshot(QStringLiteral("program_database_newer"));
    EXPECT_EQ(process.state(), QProcess::Running);
}
