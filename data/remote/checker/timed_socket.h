#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QObject>
#include <QSslSocket>
#include <QString>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <functional>

// Resumes the coroutine waiting on a socket when the socket has news or the
// wait's time is up. Resumption always goes through the event loop, never
// from inside the socket's own signal: the coroutine may close or destroy the
// socket as it goes on. Wakes while nobody waits are dropped (the waiter checks
// its condition before it suspends), and a stray wake only makes the waiter
// check again.
class SocketWaker : public QObject {
public:
    SocketWaker();

    void wake();
    // An awaitable that suspends until the next wake, or for at most
    // `timeoutMs` (-1: no time-out).
    auto next(qint64 timeoutMs) {
        struct Awaiter {
            SocketWaker *waker;
            qint64 timeoutMs;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> waiting) { waker->suspend(waiting, timeoutMs); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this, timeoutMs};
    }

private:
    void suspend(std::coroutine_handle<> waiting, qint64 timeoutMs);
    void resumeWaiting();

    std::coroutine_handle<> m_waiting;
    QTimer m_timer;
    bool m_resumeQueued = false;
};

// One TCP connection of the proxy checker or the speed test, plain until
// startTls(). Every wait ends at the earlier of its own step deadline and the
// deadline of the whole test given at construction; the first throws
// CheckFailure (or reports a time-out), the second DeadlineExceeded. Both are
// absolute, so a caller can bound one step or several steps together
// (within() scales a duration through TimeScale).
//
// The socket is aborted when the object goes away, so no traffic outlives the
// test that opened it; abort() from elsewhere wakes a waiting coroutine at once.
class TimedSocket {
public:
    // How a wait ended.
    enum class Wake { ready, timedOut, closed };

    explicit TimedSocket(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    ~TimedSocket();
    TimedSocket(const TimedSocket &) = delete;
    TimedSocket &operator=(const TimedSocket &) = delete;

    // A deadline `d` from now, scaled through TimeScale.
    static QDeadlineTimer within(std::chrono::milliseconds d);

    QCoro::Task<void> connectTo(QString host, quint16 port, QDeadlineTimer until);
    void send(const QByteArray &bytes);
    // Until everything sent so far was handed to the operating system.
    QCoro::Task<void> flush(QDeadlineTimer until);
    // Until some bytes can be read (false: time-out or the peer closed).
    QCoro::Task<bool> waitForData(QDeadlineTimer until);
    // Lets `until` pass while bytes keep arriving (ends early when the peer closes).
    QCoro::Task<void> collectUntil(QDeadlineTimer until);
    // What has arrived, at least one byte; empty once the peer closed and all was read.
    QCoro::Task<QByteArray> readSome(QDeadlineTimer until, qint64 maxLength = 1 << 20);
    // Exactly `length` bytes.
    QCoro::Task<QByteArray> readExactly(qint64 length, QDeadlineTimer until);
    // One line with its "\n" (a line longer than maxLength fails).
    QCoro::Task<QByteArray> readLine(QDeadlineTimer until, qint64 maxLength = 8192);
    QByteArray takeAvailable();
    // TLS over the open connection; the certificate is verified against
    // `peerName` (also sent as SNI), not against the address connected to.
    QCoro::Task<void> startTls(QString peerName, QDeadlineTimer until);

    void abort();
    // Connected, or closed with bytes still to read.
    bool hasMore() const;
    QSslSocket &socket() { return *m_socket; }

private:
    QCoro::Task<Wake> waitUntil(std::function<bool()> ready, QDeadlineTimer until);

    QDeadlineTimer m_deadline;
    SocketWaker m_waker;
    QSslSocket *m_socket;  // child of m_waker
};
