/*
 * Tests the three Elevator kinds. PowerShellElevator takes a launcher callback; here
 * RecordingLauncher captures the command line it would run and reports a chosen
 * HiddenProcessResult from another thread. The tests parse that line back into arguments and check
 * how exit codes and start failures become ElevatedExit values or a ProcessError. PkexecElevator
 * and DirectElevator run a fake pkexec program found through the FAKE_PKEXEC macro. That program
 * logs its arguments one per line to FAKE_PKEXEC_LOG and exits with FAKE_PKEXEC_EXIT, both set
 * through scoped environment variables.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <thread>

#include "singbox_bridge/daemon/service/process_error.h"
#include "singbox_bridge/daemon/service/direct_elevator.h"
#include "singbox_bridge/daemon/service/pkexec_elevator.h"
#include "singbox_bridge/daemon/service/power_shell_elevator.h"
#include "singbox_bridge/daemon/service/power_shell_script.h"
#include "support/test_support.h"
#include "windows_command_line_parser.h"

namespace {

// The apostrophe in this path lets the tests see it doubled inside the PowerShell literal.
const QString kDaemon = QStringLiteral("C:\\Program Files\\O'Brien\\singbox-bridge-daemon.exe");
const QStringList kInstall{QStringLiteral("service"), QStringLiteral("install"), QStringLiteral("--listen"),
                           QStringLiteral("127.0.0.1:10086")};

// A launcher that records the command line and reports `result`, from a
// thread of its own like the Windows one.
struct RecordingLauncher {
    // A shared pointer lets the test read the captured line after the launcher, a copy holding the
    // same pointer, has been handed to the elevator.
    std::shared_ptr<QString> commandLine = std::make_shared<QString>();
    HiddenProcessResult result;

    PowerShellElevator::Launcher launcher() const {
        // The result is copied into the detached thread so it outlives this call. Completing from
        // that thread makes the elevator deal with a callback arriving off its own thread.
        return [line = commandLine, result = result](const std::u16string &text, HiddenProcessDone done) {
            *line = QString::fromStdU16String(text);
            std::thread([done = std::move(done), result] { done(result); }).detach();
        };
    }
};

// Builds the result of a process that started and exited with code; the other fields keep their
// defaults.
HiddenProcessResult exited(std::uint32_t code) {
    HiddenProcessResult result;
    result.started = true;
    result.exitCode = code;
    return result;
}

}  // namespace

TEST(PowerShellElevatorTest, RunsTheScriptInAHiddenPowerShell) {
    RecordingLauncher recording;
    recording.result = exited(0);
    PowerShellElevator elevator(recording.launcher());

    // The command line must parse, by Windows rules, into exactly powershell.exe followed by the
    // arguments built from the elevation script. The doubled apostrophe shows the path was quoted
    // for PowerShell inside that script.
    EXPECT_EQ(test::await(elevator.run(kDaemon, kInstall)), ElevatedExit::ranWith(0));
    QStringList expected{QStringLiteral("powershell.exe")};
    expected += PowerShellScript::powerShellArguments(PowerShellScript::elevationScript(kDaemon, kInstall));
    EXPECT_EQ(test::parseWindowsCommandLine(*recording.commandLine), expected);
    EXPECT_TRUE(recording.commandLine->contains(QStringLiteral("O''Brien")));
}

// Only 1223 becomes userDeclined. Every other code, including 1224 and one with the top bit set,
// is reported as ranWith, the last converted to int with static_cast.
TEST(PowerShellElevatorTest, ExitCodesOfTheScript) {
    const struct {
        std::uint32_t code;
        ElevatedExit expected;
    } cases[] = {
        {0, ElevatedExit::ranWith(0)},
        {1223, ElevatedExit::userDeclined()},
        {1224, ElevatedExit::ranWith(1224)},
        {5, ElevatedExit::ranWith(5)},
        {0xC0000005u, ElevatedExit::ranWith(static_cast<int>(0xC0000005u))},
    };
    for (const auto &c : cases) {
        RecordingLauncher recording;
        recording.result = exited(c.code);
        PowerShellElevator elevator(recording.launcher());
        EXPECT_EQ(test::await(elevator.run(kDaemon, kInstall)), c.expected) << c.code;
    }
}

// A result left unstarted with systemError 2 throws a ProcessError that names powershell.exe,
// keeps the launcher's message and uses the system error as its code.
TEST(PowerShellElevatorTest, PowerShellThatCannotStartIsAProcessError) {
    HiddenProcessResult notStarted;
    notStarted.systemError = 2;
    notStarted.message = "CreateProcessW: The system cannot find the file specified.";
    RecordingLauncher recording;
    recording.result = notStarted;
    PowerShellElevator elevator(recording.launcher());
    try {
        test::await(elevator.run(kDaemon, kInstall));
        FAIL() << "no error";
    } catch (const ProcessError &error) {
        EXPECT_EQ(error.executable(), QStringLiteral("powershell.exe"));
        EXPECT_TRUE(error.message().contains(QStringLiteral("cannot find the file"))) << qPrintable(error.message());
        EXPECT_EQ(error.errorCode(), 2);
    }
}

// Off Windows the default launcher cannot start PowerShell, so run throws; on Windows this test
// body is empty.
TEST(PowerShellElevatorTest, OffWindowsTheDefaultLauncherReportsThatItCannotStart) {
#ifndef Q_OS_WIN
    PowerShellElevator elevator;
    EXPECT_THROW(test::await(elevator.run(kDaemon, kInstall)), ProcessError);
#endif
}

class PkexecElevatorTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString log() const { return dir.filePath(QStringLiteral("pkexec.log")); }
    // The log is read as one argument per line. The trailing newline leaves an empty last element,
    // which is dropped, and a missing log gives an empty list.
    QStringList loggedArguments() const {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
};

// The path holds a quote, a blank and a $(...) sequence, yet it reaches the log unchanged. This
// shows pkexec receives the program and its arguments as separate list items rather than as one
// string for a shell.
TEST_F(PkexecElevatorTest, PassesTheProgramAndArgumentsAsAList) {
    test::ScopedEnv logEnv("FAKE_PKEXEC_LOG", log());
    test::ScopedEnv exitEnv("FAKE_PKEXEC_EXIT", QStringLiteral("0"));
    PkexecElevator elevator(QStringLiteral(FAKE_PKEXEC));
    const QString daemon = QStringLiteral("/opt/O'Brien apps/$(reboot)/singbox-bridge-daemon");
    EXPECT_EQ(test::await(elevator.run(daemon, kInstall)), ElevatedExit::ranWith(0));
    EXPECT_EQ(loggedArguments(), QStringList{daemon} + kInstall);
}

// pkexec's exit 126 is read as a dismissed prompt; 127 and any other code are passed on as
// ranWith.
TEST_F(PkexecElevatorTest, ExitCodes) {
    test::ScopedEnv logEnv("FAKE_PKEXEC_LOG", log());
    const struct {
        const char *code;
        ElevatedExit expected;
    } cases[] = {
        {"0", ElevatedExit::ranWith(0)},
        {"126", ElevatedExit::userDeclined()},  // the dialog was dismissed
        {"127", ElevatedExit::ranWith(127)},    // not authorised, or pkexec failed
        {"3", ElevatedExit::ranWith(3)},
    };
    for (const auto &c : cases) {
        test::ScopedEnv exitEnv("FAKE_PKEXEC_EXIT", QString::fromLatin1(c.code));
        PkexecElevator elevator(QStringLiteral(FAKE_PKEXEC));
        EXPECT_EQ(test::await(elevator.run(QStringLiteral("/bin/true"), {})), c.expected) << c.code;
    }
}

// When the pkexec program itself cannot start, run throws rather than reporting an exit code.
TEST_F(PkexecElevatorTest, AMissingPkexecIsAProcessError) {
    PkexecElevator elevator(dir.filePath(QStringLiteral("no-such-pkexec")));
    EXPECT_THROW(test::await(elevator.run(QStringLiteral("/bin/true"), {})), ProcessError);
}

// DirectElevator runs the program with no wrapper, so the log holds just the arguments. Its
// constructor value names an exit code to treat as declined: with 7, exit 7 becomes userDeclined.
TEST_F(PkexecElevatorTest, DirectElevatorRunsTheProgramItself) {
    test::ScopedEnv logEnv("FAKE_PKEXEC_LOG", log());
    test::ScopedEnv exitEnv("FAKE_PKEXEC_EXIT", QStringLiteral("7"));
    EXPECT_EQ(test::await(DirectElevator().run(QStringLiteral(FAKE_PKEXEC), kInstall)), ElevatedExit::ranWith(7));
    EXPECT_EQ(loggedArguments(), kInstall);
    EXPECT_EQ(test::await(DirectElevator(7).run(QStringLiteral(FAKE_PKEXEC), kInstall)), ElevatedExit::userDeclined());
}
