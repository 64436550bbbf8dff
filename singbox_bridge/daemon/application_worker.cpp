/*
 * Runs a one-off config check in a separate worker process. start launches the executable with a
 * fixed loopback listen argument. awaitReady waits for it to start and to print a "READY <port>"
 * line, then opens a channel and client to that port. withWorker runs the CheckConfig action and
 * then dispose tears down the client, the channel and the process. The same teardown runs whether
 * the action succeeded or threw.
 */
#include "singbox_bridge/daemon/application_worker.h"

#include <QDeadlineTimer>
#include <exception>

#include "shared/time_scale.h"
#include "singbox_bridge/daemon/service/process_error.h"
#include "singbox_bridge/daemon/service/process_event_waiter.h"
#include "singbox_bridge/daemon/state_error.h"
#include "singbox_bridge/daemon/timeout_error.h"
#include "singbox_bridge/daemon/utf8_line_splitter.h"

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {
const QString kReadyPrefix = QStringLiteral("READY ");

// The last blank-separated piece of the ready line as a port: decimal digits
// only, 1 to 65535.
std::optional<quint16> portOf(const QString &readyLine) {
    // For "READY 41234" this gives "41234". For "READY " the last piece is empty and there is no
    // port.
    const QString last = readyLine.split(QLatin1Char(' ')).last();
    // Capping at five digits keeps toInt() from overflowing before the range check.
    if (last.isEmpty() || last.size() > 5) return std::nullopt;
    for (const QChar c : last)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int port = last.toInt();
    if (port < 1 || port > 65535) return std::nullopt;
    return static_cast<quint16>(port);
}

QStringList workerArguments() {
    return {QStringLiteral("worker"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")};
}

std::chrono::milliseconds remaining(const QDeadlineTimer &deadline) {
    return std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime()));
}
}  // namespace

ApplicationWorker::ApplicationWorker(QString executablePath) : ApplicationWorker(std::move(executablePath), Bounds()) {}

ApplicationWorker::ApplicationWorker(QString executablePath, Bounds bounds)
    : m_executablePath(std::move(executablePath)), m_bounds(bounds) {}

QCoro::Task<void> ApplicationWorker::checkConfig(QString content) {
    // startWorker runs before the coroutine is first suspended, so the process is launched at
    // once.
    auto check = checkConfig(std::move(content), startWorker());
    co_await std::move(check);
}

ApplicationWorker::StartedWorker ApplicationWorker::startWorker() const { return start(m_executablePath, m_bounds); }

QCoro::Task<void> ApplicationWorker::checkConfig(QString content, StartedWorker started) {
    // Nothing of `this` is used after the first suspension.
    const auto deadline = TimeScale::scaled(m_bounds.checkDeadline);
    auto check = withWorker(std::move(started), m_bounds,
                            [content, deadline](ApplicationServiceClient &client) -> QCoro::Task<void> {
                                singbox_desktop::ConfigContent request;
                                request.set_content(content.toStdString());
                                auto call = client.checkConfig(std::move(request), CallOptions::withTimeout(deadline));
                                co_await std::move(call);
                            });
    co_await std::move(check);
}

QCoro::Task<void> ApplicationWorker::withWorker(StartedWorker started, Bounds bounds, Action action) {
    auto spawning = awaitReady(std::move(started), bounds);
    SpawnedWorker worker = co_await std::move(spawning);
    // The failure is kept rather than rethrown at once, so dispose runs on both the success path
    // and the failure path.
    std::exception_ptr failure;
    try {
        auto acting = action(*worker.client);
        co_await std::move(acting);
    } catch (...) {
        failure = std::current_exception();
    }
    dispose(worker);
    if (failure) std::rethrow_exception(failure);
}

// The client goes first because it was built on the channel. The channel is shut down before the
// process is killed.
void ApplicationWorker::dispose(SpawnedWorker &worker) {
    worker.client.reset();
    if (worker.channel) worker.channel->shutdown();
    worker.channel.reset();
    worker.process.reset();  // kills and frees it
}

ApplicationWorker::StartedWorker ApplicationWorker::start(QString executable, Bounds bounds) {
    StartedWorker started;
    started.process.reset(new QProcess());
    started.process->setProgram(executable);
    started.process->setArguments(workerArguments());
#ifdef Q_OS_LINUX
    // A worker whose client has crashed must not linger.
    started.process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    started.process->start(QIODevice::ReadOnly);
    started.readyBound = TimeScale::scaled(bounds.ready);
    // The deadline counts from launch, so any time before awaitReady runs uses up the ready bound.
    started.readyDeadline = QDeadlineTimer(started.readyBound.count());
    started.executable = std::move(executable);
    return started;
}

QCoro::Task<ApplicationWorker::SpawnedWorker> ApplicationWorker::awaitReady(StartedWorker started, Bounds bounds) {
    const QString executable = std::move(started.executable);
    const QStringList arguments = workerArguments();
    WorkerProcess process = std::move(started.process);
    const auto readyBound = started.readyBound;
    const QDeadlineTimer deadline = started.readyDeadline;
    // Waits only while Qt still reports Starting. A start failure then shows as NotRunning with
    // FailedToStart.
    while (process->state() == QProcess::Starting && !deadline.hasExpired()) {
        ProcessEventWaiter waiter(process.get(), remaining(deadline));
        co_await waiter.wait();
    }
    if (process->state() == QProcess::NotRunning && process->error() == QProcess::FailedToStart)
        throw ProcessError(executable, arguments, process->errorString());

    Utf8LineSplitter splitter;
    std::optional<QString> readyLine;
    bool outputEnded = false;
    while (!readyLine && !outputEnded) {
        // The state is read before the output, so anything the worker wrote before it exited is
        // part of this read.
        const bool exited = process->state() == QProcess::NotRunning;
        QStringList lines = splitter.feed(process->readAllStandardOutput());
        if (exited) {
            // finish() yields a last line that has no line end.
            lines += splitter.finish();
            outputEnded = true;
        }
        for (const QString &line : std::as_const(lines)) {
            if (line.startsWith(kReadyPrefix)) {
                readyLine = line;
                break;
            }
        }
        if (readyLine || outputEnded) break;
        // The timeout applies only while the worker still runs without having printed a ready
        // line. An exit without one falls through to the StateError below.
        if (deadline.hasExpired())
            throw TimeoutError(QStringLiteral("the worker did not report a ready port in time"), readyBound);
        ProcessEventWaiter waiter(process.get(), remaining(deadline));
        co_await waiter.wait();
    }

    const std::optional<quint16> port = readyLine ? portOf(*readyLine) : std::nullopt;
    if (!port) {
        // The worker's error output is added to the message only if the worker has ended within
        // the errorOutput bound.
        auto reading = readErrorOutput(process.get(), TimeScale::scaled(bounds.errorOutput));
        const QString errorText = co_await std::move(reading);
        QString message = QString::fromLatin1(kNoReadyPortMessage);
        if (!errorText.isEmpty()) message += QStringLiteral(": ") + errorText;
        throw StateError(message);
    }
    // Nothing more is read from its standard output.
    process->closeReadChannel(QProcess::StandardOutput);

    SpawnedWorker worker;
    worker.channel = DaemonChannel::create(QStringLiteral("127.0.0.1"), *port);
    worker.client = std::make_unique<ApplicationServiceClient>(worker.channel);
    worker.process = std::move(process);
    co_return worker;
}

QCoro::Task<QString> ApplicationWorker::readErrorOutput(QProcess *process, std::chrono::milliseconds bound) {
    // The error output is complete once the worker has ended; a worker still
    // running after the bound yields no text.
    const QDeadlineTimer deadline(bound.count());
    while (process->state() != QProcess::NotRunning && !deadline.hasExpired()) {
        ProcessEventWaiter waiter(process, remaining(deadline));
        co_await waiter.wait();
    }
    // A worker still running at the bound gives empty text rather than output that may be
    // incomplete.
    if (process->state() != QProcess::NotRunning) co_return QString();
    co_return QString::fromUtf8(process->readAllStandardError()).trimmed();
}
