#pragma once

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "singbox_bridge/daemon/application_service_client.h"
#include "singbox_bridge/daemon/grpc/daemon_channel.h"
#include "singbox_bridge/daemon/service/child_process.h"
#include "singbox_bridge/daemon/daemon_deadlines.h"

// Checks a profile without touching the running engine: every check starts
// the daemon executable as a short-lived, unelevated worker
// ("worker --listen 127.0.0.1:0"), reads the port from its "READY <port>"
// line, calls CheckConfig on it and ends the worker again. No worker outlives
// its check, on any path; on Linux a worker also dies with this process.
//
// Failures: the process-start error (ProcessError); no ready line within 10 s
// (TimeoutError); output ended without a ready line, or a port that is not a
// number from 1 to 65535 (StateError "worker did not report a ready port",
// with ": " and the worker's error output when it wrote any); the gRPC error
// of CheckConfig (GrpcError).
class ApplicationWorker {
public:
    // The bounded waits of a check, unscaled (each passes through TimeScale).
    struct Bounds {
        std::chrono::milliseconds ready{10'000};                              // for the "READY <port>" line
        std::chrono::milliseconds errorOutput{1'000};                         // for the error output after a bad start
        std::chrono::milliseconds checkDeadline = DaemonDeadlines::kCommand;  // CheckConfig
    };

private:
    // Kills a worker that is still running and frees its QProcess at once
    // (killAndDelete), so no process object waits for a later event-loop turn.
    struct ProcessKiller {
        void operator()(QProcess *process) const { killAndDelete(process); }
    };
    using WorkerProcess = std::unique_ptr<QProcess, ProcessKiller>;

public:
    // A worker process started for a check that comes later; its ready line
    // is read by that check. Dropping it unused ends the worker.
    class StartedWorker {
    private:
        friend class ApplicationWorker;
        QString executable;
        WorkerProcess process;
        std::chrono::milliseconds readyBound{};
        QDeadlineTimer readyDeadline;  // counted from the start
    };

    explicit ApplicationWorker(QString executablePath);
    ApplicationWorker(QString executablePath, Bounds bounds);

    const QString &executablePath() const { return m_executablePath; }

    // Completes when the worker accepted the profile (JSON text).
    QCoro::Task<void> checkConfig(QString content);

    // Starts the worker of a later check now, so that its start-up overlaps
    // whatever the caller waits for meanwhile; checkConfig(content, started)
    // then fails or succeeds exactly as checkConfig(content) would.
    StartedWorker startWorker() const;
    QCoro::Task<void> checkConfig(QString content, StartedWorker started);

    static constexpr const char *kNoReadyPortMessage = "worker did not report a ready port";

private:
    struct SpawnedWorker {
        std::shared_ptr<DaemonChannel> channel;
        std::unique_ptr<ApplicationServiceClient> client;
        WorkerProcess process;
    };

    using Action = std::function<QCoro::Task<void>(ApplicationServiceClient &)>;

    static StartedWorker start(QString executable, Bounds bounds);
    static QCoro::Task<SpawnedWorker> awaitReady(StartedWorker started, Bounds bounds);
    static QCoro::Task<void> withWorker(StartedWorker started, Bounds bounds, Action action);
    static void dispose(SpawnedWorker &worker);
    static QCoro::Task<QString> readErrorOutput(QProcess *process, std::chrono::milliseconds bound);

    QString m_executablePath;
    Bounds m_bounds;
};
