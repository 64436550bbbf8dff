/*
 * Drives one QSslSocket from coroutines. Every wait runs through waitUntil, which checks a
 * condition, the socket's state and two deadlines, then suspends on SocketWaker until a socket
 * signal or a timer resumes it through the event loop. Each read, send and handshake method is a
 * waitUntil with its own condition; it turns a step time-out or a close into CheckFailure or a
 * return value. Passing the whole-test deadline throws DeadlineExceeded from any of them. The
 * waker holds a single waiting handle, so one coroutine waits on a socket at a time.
 */
#include "data/remote/checker/timed_socket.h"

#include <QNetworkProxy>
#include <QSslConfiguration>
#include <algorithm>
#include <climits>
#include <utility>

#include "data/remote/checker/check_failure.h"
#include "shared/time_scale.h"

// Single-shot, so a time-out resumes the waiter once; a wake arriving after that finds no waiter
// and is dropped.
SocketWaker::SocketWaker() {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { resumeWaiting(); });
}

// The flag keeps at most one queued resume pending, however many socket signals fire in one burst.
void SocketWaker::wake() {
    if (!m_waiting || m_resumeQueued) return;
    m_resumeQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_resumeQueued = false;
            resumeWaiting();
        },
        Qt::QueuedConnection);
}

// QTimer takes an int, so longer time-outs are cut to INT_MAX ms; a negative time-out starts no
// timer, and only a wake resumes.
void SocketWaker::suspend(std::coroutine_handle<> waiting, qint64 timeoutMs) {
    m_waiting = waiting;
    if (timeoutMs >= 0) m_timer.start(static_cast<int>(std::min<qint64>(timeoutMs, INT_MAX)));
}

// The handle is cleared before resuming, so a new suspension made inside resume() is not wiped out
// afterwards; with no waiter this does nothing.
void SocketWaker::resumeWaiting() {
    m_timer.stop();
    if (const std::coroutine_handle<> waiting = std::exchange(m_waiting, {})) waiting.resume();
}

// The socket is a child of m_waker, so it is deleted with it; every signal goes to wake() with the
// waker as context.
TimedSocket::TimedSocket(QDeadlineTimer deadline) : m_deadline(deadline), m_socket(new QSslSocket(&m_waker)) {
    // The tunnel through the proxy under test is made here, by hand; a proxy
    // from the application or the environment must never be put in between.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_socket->setPeerVerifyMode(QSslSocket::VerifyPeer);
    SocketWaker *waker = &m_waker;
    const auto wake = [waker] { waker->wake(); };
    QObject::connect(m_socket, &QIODevice::readyRead, waker, wake);
    QObject::connect(m_socket, &QIODevice::bytesWritten, waker, wake);
    QObject::connect(m_socket, &QSslSocket::encryptedBytesWritten, waker, wake);
    QObject::connect(m_socket, &QSslSocket::encrypted, waker, wake);
    QObject::connect(m_socket, &QAbstractSocket::stateChanged, waker, wake);
    QObject::connect(m_socket, &QAbstractSocket::errorOccurred, waker, wake);
}

// Disconnecting first keeps the state change caused by abort() from queuing a resume into a waker
// that is being destroyed.
TimedSocket::~TimedSocket() {
    QObject::disconnect(m_socket, nullptr, &m_waker, nullptr);
    m_socket->abort();
}

QDeadlineTimer TimedSocket::within(std::chrono::milliseconds d) { return QDeadlineTimer(TimeScale::ms(d.count())); }

// The order of checks decides the outcome: a condition already met wins even on a closed socket,
// so buffered bytes are still delivered. The test deadline is checked before the step's, so when
// both have passed the caller gets DeadlineExceeded, not a time-out.
QCoro::Task<TimedSocket::Wake> TimedSocket::waitUntil(std::function<bool()> ready, QDeadlineTimer until) {
    for (;;) {
        if (ready()) co_return Wake::ready;
        if (m_socket->state() == QAbstractSocket::UnconnectedState) co_return Wake::closed;
        if (m_deadline.hasExpired()) throw DeadlineExceeded();
        if (until.hasExpired()) co_return Wake::timedOut;
        const QDeadlineTimer end = std::min(until, m_deadline);
        // At least 1 ms, so a deadline a fraction of a millisecond away does not loop on
        // zero-length waits.
        co_await m_waker.next(end.isForever() ? -1 : std::max<qint64>(end.remainingTime(), 1));
    }
}

QCoro::Task<void> TimedSocket::connectTo(QString host, quint16 port, QDeadlineTimer until) {
    m_socket->connectToHost(host, port);
    auto waiting = waitUntil([this] { return m_socket->state() == QAbstractSocket::ConnectedState; }, until);
    const Wake wake = co_await std::move(waiting);
    if (wake == Wake::timedOut) {
        // Aborting stops the pending connect from completing later on this socket.
        m_socket->abort();
        throw CheckFailure("the connection was not made in time");
    }
    if (wake == Wake::closed) throw CheckFailure("the connection failed: " + m_socket->errorString().toStdString());
    // Small messages (a greeting, a request head) go out at once instead of
    // waiting for the peer's acknowledgement: the checks time them.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

// Only queues the bytes; flush() waits for them to leave.
void TimedSocket::send(const QByteArray &bytes) { m_socket->write(bytes); }

QCoro::Task<void> TimedSocket::flush(QDeadlineTimer until) {
    auto waiting =
        waitUntil([this] { return m_socket->bytesToWrite() == 0 && m_socket->encryptedBytesToWrite() == 0; }, until);
    const Wake wake = co_await std::move(waiting);
    if (wake == Wake::timedOut) throw CheckFailure("sending took too long");
    if (wake == Wake::closed) throw CheckFailure("the connection closed while sending");
}

QCoro::Task<bool> TimedSocket::waitForData(QDeadlineTimer until) {
    auto waiting = waitUntil([this] { return m_socket->bytesAvailable() > 0; }, until);
    const Wake wake = co_await std::move(waiting);
    // A time-out and a close both give false; DeadlineExceeded still propagates.
    co_return wake == Wake::ready;
}

// The condition is never true, so this returns only when `until` passes or the socket closes;
// arriving bytes stay buffered for takeAvailable().
QCoro::Task<void> TimedSocket::collectUntil(QDeadlineTimer until) {
    auto waiting = waitUntil([] { return false; }, until);
    co_await std::move(waiting);
}

QCoro::Task<QByteArray> TimedSocket::readSome(QDeadlineTimer until, qint64 maxLength) {
    auto waiting = waitUntil([this] { return m_socket->bytesAvailable() > 0; }, until);
    const Wake wake = co_await std::move(waiting);
    if (wake == Wake::timedOut) throw CheckFailure("no data arrived in time");
    if (wake == Wake::closed) co_return QByteArray();  // closed and drained
    // No more than is there: read() sets aside all of maxLength first.
    co_return m_socket->read(std::min(maxLength, m_socket->bytesAvailable()));
}

QCoro::Task<QByteArray> TimedSocket::readExactly(qint64 length, QDeadlineTimer until) {
    auto waiting = waitUntil([this, length] { return m_socket->bytesAvailable() >= length; }, until);
    const Wake wake = co_await std::move(waiting);
    if (wake == Wake::timedOut) throw CheckFailure("the answer did not arrive in time");
    // Bytes that arrived before the close stay unread.
    if (wake == Wake::closed) throw CheckFailure("the connection closed before the answer was complete");
    co_return m_socket->read(length);
}

// Also ready when more than maxLength bytes have come without a newline, so an over-long line
// fails at once instead of waiting out the deadline.
QCoro::Task<QByteArray> TimedSocket::readLine(QDeadlineTimer until, qint64 maxLength) {
    auto waiting = waitUntil(
        [this, maxLength] { return m_socket->canReadLine() || m_socket->bytesAvailable() > maxLength; }, until);
    const Wake wake = co_await std::move(waiting);
    if (wake == Wake::timedOut) throw CheckFailure("the answer did not arrive in time");
    if (wake == Wake::closed) throw CheckFailure("the connection closed in the middle of a line");
    const QByteArray line = m_socket->readLine(maxLength + 1);
    // A line that ran past maxLength comes back cut off, without its '\n'.
    if (!line.endsWith('\n')) throw CheckFailure("a line of the answer is too long");
    co_return line;
}

QByteArray TimedSocket::takeAvailable() { return m_socket->readAll(); }

QCoro::Task<void> TimedSocket::startTls(QString peerName, QDeadlineTimer until) {
    // Without this the certificate would be checked against the address the
    // socket connected to: the proxy's, not the service's behind the tunnel.
    m_socket->setPeerVerifyName(peerName);
    m_socket->startClientEncryption();
    auto waiting = waitUntil([this] { return m_socket->isEncrypted(); }, until);
    const Wake wake = co_await std::move(waiting);
    if (wake == Wake::timedOut) {
        m_socket->abort();
        throw CheckFailure("the TLS handshake took too long");
    }
    if (wake == Wake::closed) {
        QString reason = m_socket->errorString();
        for (const QSslError &e : m_socket->sslHandshakeErrors()) reason += QStringLiteral("; ") + e.errorString();
        throw CheckFailure("the TLS handshake failed: " + reason.toStdString());
    }
}

void TimedSocket::abort() { m_socket->abort(); }

// Lets a read loop go on after the peer closed until the buffer is drained.
bool TimedSocket::hasMore() const {
    return m_socket->state() != QAbstractSocket::UnconnectedState || m_socket->bytesAvailable() > 0;
}
