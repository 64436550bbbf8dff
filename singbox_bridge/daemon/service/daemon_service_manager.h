#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

#include "shared/enum_traits.h"
#include "singbox_bridge/daemon/service/elevator.h"

// What `service status` of the daemon executable reported.
enum class DaemonServiceStatus { running, stopped, notInstalled, unknown };
TAVRINOR_ENUM_NAMES(DaemonServiceStatus, running, stopped, notInstalled, unknown)

// Size in bytes and modification time (whole seconds since the Unix epoch) of
// a daemon executable.
struct DaemonFingerprint {
    qint64 size = 0;
    qint64 modTimeUnix = 0;
    friend bool operator==(const DaemonFingerprint &, const DaemonFingerprint &) = default;
};

// Looks after the system service in which the proxy engine runs: finds the
// daemon executable shipped with the application, asks its command line for
// the service's state, installs or starts the service with administrator
// rights, and fingerprints the shipped executable so that a service running an
// older file can be recognised. Holds no connection to the service.
class DaemonServiceManager {
public:
    enum class PathStyle { windows, posix };

    struct Options {
        // Where the running program's executable lives; empty: ask the
        // application (its resolved path).
        QString executableDirectory;
        // Runs the repairs with administrator rights, chosen by whoever
        // composes the service (Elevator::platformDefault() in the product).
        // None: the repairs fail with std::logic_error.
        std::shared_ptr<Elevator> elevator;
    };

    // `listenAddress`: the control address written into the service at
    // installation ("127.0.0.1:10086").
    explicit DaemonServiceManager(QString listenAddress, Options options = {});

    const QString &listenAddress() const { return m_listenAddress; }

    // The first candidate that exists as a file, else the first candidate.
    // Checks the disk on every call; throws std::filesystem::filesystem_error
    // when the check itself fails.
    QString daemonBinaryPath() const;

    // `service status`, unelevated. Never fails: anything unexpected is unknown.
    QCoro::Task<DaemonServiceStatus> probeService() const;

    // `service start` / `service install --listen <address>`, elevated. True
    // when the command succeeded, false when the user declined the prompt.
    // Throws ProcessError "elevated service command failed" for any other exit
    // code, and the elevation tool's start error when it cannot run.
    QCoro::Task<bool> repairStart() const;
    QCoro::Task<bool> repairInstall() const;

    // Fingerprint of the executable at daemonBinaryPath(); none when it is
    // missing or cannot be read.
    std::optional<DaemonFingerprint> bundledFingerprint() const;

    // "service" and the command; "install" carries "--listen" and the address.
    QStringList serviceArguments(const QString &command) const;

    static QString daemonFileName(PathStyle style);
    // Next to the executable, then in its "lib" folder, with the style's file
    // name and separator.
    static QStringList daemonBinaryCandidates(const QString &executableDirectory, PathStyle style);
    static PathStyle hostPathStyle();
    // Seconds since the epoch from a time in microseconds: to milliseconds
    // rounding down, then to seconds rounding toward zero.
    static qint64 fingerprintSeconds(qint64 microsecondsSinceEpoch);

    // Bound of the status probe (unscaled); an unfinished probe is unknown.
    static constexpr std::chrono::milliseconds kProbeTimeout{15000};

private:
    QCoro::Task<bool> runElevated(QStringList arguments) const;

    QString m_listenAddress;
    QString m_executableDirectory;
    std::shared_ptr<Elevator> m_elevator;
};
