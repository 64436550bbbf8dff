/*
 * Finds the shipped daemon executable on disk, runs its `service` subcommands and fingerprints it.
 * The status probe runs unelevated under a scaled time-out and maps exit codes to states; any
 * failure is logged and read as unknown. Start and install go through the injected Elevator, where
 * a declined prompt yields false and other non-zero exits throw. Each operation resolves the
 * executable afresh through daemonBinaryPath.
 */
#include "singbox_bridge/daemon/service/daemon_service_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "shared/log.h"
#include "shared/time_scale.h"
#include "singbox_bridge/daemon/service/child_process.h"
#include "singbox_bridge/daemon/service/process_error.h"

namespace {
const QString kDaemonServiceManagerLogName = QStringLiteral("DaemonServiceManager");

// Exit codes of `service status`.
constexpr int kStatusRunning = 0;
constexpr int kStatusStopped = 2;
constexpr int kStatusNotInstalled = 3;

// Builds the path from UTF-16, which std::filesystem converts to the native encoding, so non-ASCII
// characters in directory names are kept.
std::filesystem::path fsPath(const QString &path) { return std::filesystem::path(path.toStdU16String()); }

// Either error means the candidate is not there (a missing file, or a file where a directory was
// expected), so the search moves on instead of throwing.
bool isMissing(const std::error_code &error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}
}  // namespace

// An empty executableDirectory is replaced by the application's own directory once, at
// construction; it is not read again later.
DaemonServiceManager::DaemonServiceManager(QString listenAddress, Options options)
    : m_listenAddress(std::move(listenAddress)),
      m_executableDirectory(options.executableDirectory.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                  : std::move(options.executableDirectory)),
      m_elevator(std::move(options.elevator)) {}

QString DaemonServiceManager::daemonFileName(PathStyle style) {
    return style == PathStyle::windows ? QStringLiteral("singbox-bridge-daemon.exe")
                                       : QStringLiteral("singbox-bridge-daemon");
}

// Example, windows style with "C:/App": C:\App\singbox-bridge-daemon.exe, then
// C:\App\lib\singbox-bridge-daemon.exe. Posix style leaves the directory as given.
QStringList DaemonServiceManager::daemonBinaryCandidates(const QString &executableDirectory, PathStyle style) {
    const QChar separator = style == PathStyle::windows ? QLatin1Char('\\') : QLatin1Char('/');
    QString directory = executableDirectory;
    if (style == PathStyle::windows) directory.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString name = daemonFileName(style);
    return {directory + separator + name, directory + separator + QStringLiteral("lib") + separator + name};
}

DaemonServiceManager::PathStyle DaemonServiceManager::hostPathStyle() {
#ifdef Q_OS_WIN
    return PathStyle::windows;
#else
    return PathStyle::posix;
#endif
}

QString DaemonServiceManager::daemonBinaryPath() const {
    const QStringList candidates = daemonBinaryCandidates(m_executableDirectory, hostPathStyle());
    for (const QString &candidate : candidates) {
        std::error_code error;
        const bool isFile = std::filesystem::is_regular_file(fsPath(candidate), error);
        // Any other error, such as denied access, aborts with the candidate's path instead of
        // being read as absence.
        if (error && !isMissing(error))
            throw std::filesystem::filesystem_error("cannot check the daemon executable", fsPath(candidate), error);
        if (isFile) return candidate;
    }
    // When no candidate exists, the first is still returned, so callers get a path to run or
    // report.
    return candidates.first();
}

QStringList DaemonServiceManager::serviceArguments(const QString &command) const {
    QStringList arguments{QStringLiteral("service"), command};
    if (command == QLatin1String("install")) arguments << QStringLiteral("--listen") << m_listenAddress;
    return arguments;
}

QCoro::Task<DaemonServiceStatus> DaemonServiceManager::probeService() const {
    try {
        const QString program = daemonBinaryPath();
        // The time-out is scaled by TimeScale before it reaches runChildProcess, which kills the
        // process when the time-out expires.
        const int exitCode = co_await runChildProcess(program, serviceArguments(QStringLiteral("status")),
                                                      TimeScale::scaled(kProbeTimeout));
        switch (exitCode) {
            case kStatusRunning:
                co_return DaemonServiceStatus::running;
            case kStatusStopped:
                co_return DaemonServiceStatus::stopped;
            case kStatusNotInstalled:
                co_return DaemonServiceStatus::notInstalled;
            default:
                co_return DaemonServiceStatus::unknown;
        }
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("service status failed: %1").arg(QString::fromUtf8(error.what())),
               kDaemonServiceManagerLogName);
    }
    co_return DaemonServiceStatus::unknown;
}

QCoro::Task<bool> DaemonServiceManager::repairStart() const {
    return runElevated(serviceArguments(QStringLiteral("start")));
}

QCoro::Task<bool> DaemonServiceManager::repairInstall() const {
    return runElevated(serviceArguments(QStringLiteral("install")));
}

QCoro::Task<bool> DaemonServiceManager::runElevated(QStringList arguments) const {
    // Everything the wait needs is copied: the manager may go away meanwhile.
    const QString program = daemonBinaryPath();
    // Copied into the frame so that the elevator stays alive through the wait even if the manager
    // is destroyed.
    const std::shared_ptr<Elevator> elevator = m_elevator;
    if (!elevator) throw std::logic_error("DaemonServiceManager: no elevator for the service command");
    const ElevatedExit exit = co_await elevator->run(program, arguments);
    if (exit.declined) {
        Log::i(QStringLiteral("the administrator prompt was declined"), kDaemonServiceManagerLogName);
        co_return false;
    }
    if (exit.exitCode == 0) co_return true;
    throw ProcessError(program, arguments, QStringLiteral("elevated service command failed"), exit.exitCode);
}

// Example: -1500 µs gives -1500/1000 = -1 with remainder -500, so milliseconds become -2, and
// -2/1000 = 0 seconds. 1999999 µs gives 1999 ms, then 1 s.
qint64 DaemonServiceManager::fingerprintSeconds(qint64 microsecondsSinceEpoch) {
    qint64 milliseconds = microsecondsSinceEpoch / 1000;
    if (microsecondsSinceEpoch % 1000 < 0) --milliseconds;  // toward minus infinity
    return milliseconds / 1000;                             // toward zero
}

std::optional<DaemonFingerprint> DaemonServiceManager::bundledFingerprint() const {
    try {
        const std::filesystem::path path = fsPath(daemonBinaryPath());
        std::error_code error;
        // A missing path, a directory or a failed check each give no fingerprint instead of an
        // error.
        if (!std::filesystem::is_regular_file(path, error) || error) return std::nullopt;
        const auto size = std::filesystem::file_size(path, error);
        if (error) return std::nullopt;
        const auto modified = std::filesystem::last_write_time(path, error);
        if (error) return std::nullopt;
        // Converted from the file clock to the system clock so that the count starts at the Unix
        // epoch; flooring to microseconds rounds pre-epoch times downwards.
        const auto sinceEpoch = std::chrono::file_clock::to_sys(modified).time_since_epoch();
        const qint64 microseconds = std::chrono::floor<std::chrono::microseconds>(sinceEpoch).count();
        return DaemonFingerprint{static_cast<qint64>(size), fingerprintSeconds(microseconds)};
    } catch (const std::exception &) {
        return std::nullopt;
    }
}
