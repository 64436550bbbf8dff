/*
 * Tests how DaemonServiceManager picks the daemon binary under an install directory, how it turns
 * that file's size and modification time into a fingerprint, which arguments it builds for the
 * daemon's service verbs, and how repairs go through an Elevator. RecordingElevator replaces real
 * elevation. It stores each program-plus-arguments list in call order and returns one fixed
 * ElevatedExit. That lets a test check both the exact command run and how each outcome becomes
 * true, false or a ProcessError: exit 0, a declined prompt, or a non-zero exit. writeFile creates
 * parent directories first, so candidates nested under lib can be planted.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "singbox_bridge/daemon/service/process_error.h"
#include "singbox_bridge/daemon/service/daemon_service_manager.h"
#include "support/test_support.h"

namespace {

using Style = DaemonServiceManager::PathStyle;

// Records what it was asked to run and answers with a fixed outcome.
class RecordingElevator : public Elevator {
public:
    explicit RecordingElevator(ElevatedExit answer) : m_answer(answer) {}
    // The program and its arguments are stored as one list, so tests compare whole command lines
    // in call order. The coroutine completes at once with the fixed answer and never suspends.
    QCoro::Task<ElevatedExit> run(QString program, QStringList arguments) override {
        calls.append(QStringList{program} + arguments);
        co_return m_answer;
    }
    QList<QStringList> calls;

private:
    ElevatedExit m_answer;
};

// Missing parent directories are created first, because the lib candidate's directory does not
// exist in a fresh temporary directory. The ASSERT inside returns only from this helper, so the
// calling test carries on after a failed open.
void writeFile(const QString &path, const QByteArray &content = "daemon") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

// Candidates are the directory itself and then its lib subdirectory, in that order. The Windows
// style appends .exe and turns the given forward slashes into backslashes, as the first expected
// list shows.
TEST(DaemonServiceManagerTest, CandidatesPerPlatform) {
    EXPECT_EQ(DaemonServiceManager::daemonBinaryCandidates(QStringLiteral("C:/Program Files/Tavrinor"), Style::windows),
              (QStringList{QStringLiteral("C:\\Program Files\\Tavrinor\\singbox-bridge-daemon.exe"),
                           QStringLiteral("C:\\Program Files\\Tavrinor\\lib\\singbox-bridge-daemon.exe")}));
    EXPECT_EQ(DaemonServiceManager::daemonBinaryCandidates(QStringLiteral("/opt/tavrinor"), Style::posix),
              (QStringList{QStringLiteral("/opt/tavrinor/singbox-bridge-daemon"),
                           QStringLiteral("/opt/tavrinor/lib/singbox-bridge-daemon")}));
}

// Trace: with neither file present the first candidate is returned. After writing only lib's copy,
// that one is returned. Once the file beside the directory exists too, it wins again, so candidate
// order decides, not which file was written last.
TEST(DaemonServiceManagerTest, DaemonBinaryPathPrefersTheFileNextToTheExecutable) {
    QTemporaryDir dir;
    const QString beside = dir.filePath(QStringLiteral("singbox-bridge-daemon"));
    const QString inLib = dir.filePath(QStringLiteral("lib/singbox-bridge-daemon"));
    // The second member of the options is the elevator; nullptr is enough because nothing here
    // runs elevated.
    DaemonServiceManager manager(QStringLiteral("127.0.0.1:10086"), {dir.path(), nullptr});

    EXPECT_EQ(manager.daemonBinaryPath(), beside);  // missing everywhere: the first candidate
    writeFile(inLib);
    EXPECT_EQ(manager.daemonBinaryPath(), inLib);
    writeFile(beside);
    EXPECT_EQ(manager.daemonBinaryPath(), beside);
}

// A directory sitting at the first candidate's path is passed over, so the lookup tests for a file
// rather than for mere existence.
TEST(DaemonServiceManagerTest, ADirectoryIsNotTheDaemon) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("singbox-bridge-daemon")));
    writeFile(dir.filePath(QStringLiteral("lib/singbox-bridge-daemon")));
    DaemonServiceManager manager(QStringLiteral("127.0.0.1:10086"), {dir.path(), nullptr});
    EXPECT_EQ(manager.daemonBinaryPath(), dir.filePath(QStringLiteral("lib/singbox-bridge-daemon")));
}

TEST(DaemonServiceManagerTest, AFailingExistenceCheckPassesItsErrorOn) {
    // A path component longer than any file system allows: the check fails
    // with ENAMETOOLONG, which is not "missing".
    DaemonServiceManager manager(QStringLiteral("127.0.0.1:10086"),
                                 {QStringLiteral("/tmp/") + QString(300, QLatin1Char('x')), nullptr});
    // The error is handled differently per call: daemonBinaryPath and repairInstall let the
    // filesystem_error through, bundledFingerprint reports no fingerprint, and probeService
    // answers unknown instead of throwing.
    EXPECT_THROW(manager.daemonBinaryPath(), std::filesystem::filesystem_error);
    EXPECT_EQ(manager.bundledFingerprint(), std::nullopt);
    EXPECT_EQ(test::await(manager.probeService()), DaemonServiceStatus::unknown);
    EXPECT_THROW(test::await(manager.repairInstall()), std::filesystem::filesystem_error);
}

// Trace: a 12345-byte file whose modification time is 1700000000999 ms since the epoch yields size
// 12345 and 1700000000 seconds. The 999 ms are dropped rather than rounded up.
TEST(DaemonServiceManagerTest, FingerprintIsSizeAndWholeSeconds) {
    QTemporaryDir dir;
    const QString daemon = dir.filePath(QStringLiteral("singbox-bridge-daemon"));
    writeFile(daemon, QByteArray(12345, 'x'));
    QFile file(daemon);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::fromMSecsSinceEpoch(1700000000999, Qt::UTC), QFileDevice::FileModificationTime));
    file.close();

    DaemonServiceManager manager(QStringLiteral("127.0.0.1:10086"), {dir.path(), nullptr});
    EXPECT_EQ(manager.bundledFingerprint(), (DaemonFingerprint{12345, 1700000000}));
}

TEST(DaemonServiceManagerTest, NoFingerprintWithoutTheFile) {
    QTemporaryDir dir;
    DaemonServiceManager manager(QStringLiteral("127.0.0.1:10086"), {dir.path(), nullptr});
    EXPECT_EQ(manager.bundledFingerprint(), std::nullopt);
}

// Non-negative inputs just lose their fraction: 999999 µs gives 0 and 1700000000999999 gives
// 1700000000. The negative rows pin the two-step rounding noted beside them, where flooring to
// milliseconds comes before truncating to seconds.
TEST(DaemonServiceManagerTest, FingerprintSecondsRounding) {
    const struct {
        qint64 microseconds;
        qint64 seconds;
    } cases[] = {
        {0, 0},         {1700000000999999, 1700000000},
        {999999, 0},    {-1, 0},  // -0.001 ms -> -1 ms (down) -> 0 s (toward zero)
        {-1000, 0},               // -1 ms -> 0 s
        {-1000001, -1},           // -1000.001 ms -> -1001 ms -> -1 s
        {-1500000, -1},           // -1500 ms -> -1 s
        {-2000000, -2},
    };
    // Streaming the input into the expectation names the failing row when a case differs.
    for (const auto &c : cases)
        EXPECT_EQ(DaemonServiceManager::fingerprintSeconds(c.microseconds), c.seconds) << c.microseconds;
}

// Only the install verb gets --listen followed by the manager's address; other verbs such as
// status get just "service" and the verb.
TEST(DaemonServiceManagerTest, ServiceArguments) {
    DaemonServiceManager manager(QStringLiteral("127.0.0.1:10086"), {QStringLiteral("/nowhere"), nullptr});
    EXPECT_EQ(manager.serviceArguments(QStringLiteral("status")),
              (QStringList{QStringLiteral("service"), QStringLiteral("status")}));
    EXPECT_EQ(manager.serviceArguments(QStringLiteral("install")),
              (QStringList{QStringLiteral("service"), QStringLiteral("install"), QStringLiteral("--listen"),
                           QStringLiteral("127.0.0.1:10086")}));
    // enumText renders an enum value qualified by its type name.
    EXPECT_EQ(enumText(DaemonServiceStatus::notInstalled), QStringLiteral("DaemonServiceStatus.notInstalled"));
}

// Covers the three outcomes of an elevated run. Exit 0 makes a repair return true and a declined
// prompt makes it return false. Any other exit code throws a ProcessError carrying the daemon
// path, the arguments without that path, and the code.
TEST(DaemonServiceManagerTest, RepairsRunElevatedAndReadTheOutcome) {
    QTemporaryDir dir;
    const QString daemon = dir.filePath(QStringLiteral("singbox-bridge-daemon"));
    writeFile(daemon);

    auto ok = std::make_shared<RecordingElevator>(ElevatedExit::ranWith(0));
    DaemonServiceManager manager(QStringLiteral("127.0.0.1:10086"), {dir.path(), ok});
    EXPECT_TRUE(test::await(manager.repairInstall()));
    EXPECT_TRUE(test::await(manager.repairStart()));
    // The elevator is given the daemon's full path as the program, followed by the service
    // arguments; install and start are one elevated call each.
    EXPECT_EQ(ok->calls, (QList<QStringList>{
                             {daemon, QStringLiteral("service"), QStringLiteral("install"), QStringLiteral("--listen"),
                              QStringLiteral("127.0.0.1:10086")},
                             {daemon, QStringLiteral("service"), QStringLiteral("start")},
                         }));

    auto declined = std::make_shared<RecordingElevator>(ElevatedExit::userDeclined());
    EXPECT_FALSE(
        test::await(DaemonServiceManager(QStringLiteral("127.0.0.1:10086"), {dir.path(), declined}).repairInstall()));

    auto failing = std::make_shared<RecordingElevator>(ElevatedExit::ranWith(1224));
    try {
        test::await(DaemonServiceManager(QStringLiteral("127.0.0.1:10086"), {dir.path(), failing}).repairStart());
        FAIL() << "no error";
    } catch (const ProcessError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("elevated service command failed"));
        EXPECT_EQ(error.executable(), daemon);
        EXPECT_EQ(error.arguments(), (QStringList{QStringLiteral("service"), QStringLiteral("start")}));
        EXPECT_EQ(error.errorCode(), 1224);
    }
}
