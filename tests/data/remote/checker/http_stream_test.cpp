/*
 * Tests HttpStream's reading and writing of HTTP/1.x messages, and TimedSocket's deadline and
 * abort handling, against ScriptedPeer servers on loopback. Each test builds a peer from a script
 * of steps and opens a TimedSocket to it through `connected`, which wraps the socket in an
 * HttpStream. test::await then drives the coroutines to their end. `fetch` sends one bodiless GET,
 * reads the head, then reads body pieces until an empty one, so the framing, header and
 * malformed-answer tests share one path. Failures show up as thrown exceptions, which the tests
 * expect by type.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "data/remote/checker/check_failure.h"
#include "data/remote/checker/http_stream.h"
#include "support/test_support.h"
#include "tests/fixtures/proxy_peers/scripted_peer.h"

namespace {

using Step = fake::ScriptedPeer::Step;

// A fresh bound for each step (a timer made once would run out 5 s after the start).
QDeadlineTimer soon() { return QDeadlineTimer(5000); }

// `deadline` is handed to the socket and bounds every later wait on it, as the test at the end
// shows; the connect itself gets its own 5 s bound. The default Forever leaves only the per-step
// bounds.
QCoro::Task<std::unique_ptr<HttpStream>> connected(quint16 port, QDeadlineTimer deadline = QDeadlineTimer::Forever) {
    auto socket = std::make_unique<TimedSocket>(deadline);
    auto opened = socket->connectTo(QStringLiteral("127.0.0.1"), port, QDeadlineTimer(5000));
    co_await std::move(opened);
    co_return std::make_unique<HttpStream>(std::move(socket));
}

// The response head plus every body piece concatenated in arrival order.
struct Answer {
    HttpResponseHead head;
    QByteArray body;
};

// GET over a fresh connection to a peer that answers `response` and closes.
QCoro::Task<Answer> fetch(quint16 port) {
    auto opening = connected(port);
    std::unique_ptr<HttpStream> stream = co_await std::move(opening);
    stream->sendHead("GET", "/x", "127.0.0.1", HttpStream::Body::none);
    auto headRead = stream->readResponseHead(QDeadlineTimer(5000));
    Answer answer;
    answer.head = co_await std::move(headRead);
    for (;;) {
        auto read = stream->readBody(QDeadlineTimer(5000));
        const QByteArray piece = co_await std::move(read);
        // An empty piece ends the body under every framing, so a zero-length body such as the 204
        // case leaves `body` empty.
        if (piece.isEmpty()) break;
        answer.body += piece;
    }
    co_return answer;
}

// Each case gets a fresh peer that writes the whole response and closes. "until close" needs that
// close to end the body, and "interim answer first" expects the 100 Continue head to be skipped so
// that 201 is reported. In the chunked case, sizes 5 and 6 give "hello" plus " world", 11 bytes.
// The ";x=1" extension and the "T: 1" trailer must not reach the body.
TEST(HttpStream, ReadsEveryBodyFraming) {
    struct Case {
        const char *name;
        QByteArray response;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"sized", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 200, "hello"},
        {"chunked with an extension and a trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;x=1\r\n world\r\n0\r\nT: 1\r\n\r\n", 200,
         "hello world"},
        {"until close", "HTTP/1.0 200 OK\r\nX: y\r\n\r\nto the end", 200, "to the end"},
        {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
         201, "ok"},
        {"no content", "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n", 204, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake::ScriptedPeer peer({{.reply = c.response, .close = true}});
        ASSERT_TRUE(peer.listen());
        const Answer answer = test::await(fetch(peer.port()));
        EXPECT_EQ(answer.head.status, c.status);
        EXPECT_EQ(answer.body, c.body);
    }
}

// The lookup ignores case ("VIA" finds "Via"). A field present with no value gives an empty array,
// and an absent field gives nullopt.
TEST(HttpStream, KeepsAnEmptyFieldApartFromAMissingOne) {
    fake::ScriptedPeer peer({{.reply = "HTTP/1.1 200 OK\r\nVia:\r\nContent-Length: 0\r\n\r\n", .close = true}});
    ASSERT_TRUE(peer.listen());
    const Answer answer = test::await(fetch(peer.port()));
    EXPECT_EQ(answer.head.header("VIA"), QByteArray(""));
    EXPECT_EQ(answer.head.header("x-missing"), std::nullopt);
}

// The answers are: no status line, a body 5 of 10 bytes long, a non-hex chunk size, a chunk cut
// after 3 of 5 bytes, a negative length, and a header line without a colon. Each must throw
// CheckFailure instead of returning a result.
TEST(HttpStream, MalformedOrCutAnswersFail) {
    const QByteArray answers[] = {
        "garbage\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel",
        "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n",
        "HTTP/1.1 200 OK\r\nno colon here\r\n\r\n",
    };
    for (const QByteArray &response : answers) {
        SCOPED_TRACE(response.toStdString());
        fake::ScriptedPeer peer({{.reply = response, .close = true}});
        ASSERT_TRUE(peer.listen());
        EXPECT_THROW(test::await(fetch(peer.port())), CheckFailure);
    }
}

// The peer reads the request and never answers, so only writing is tested. waitUntil polls because
// the request may arrive in pieces. The expected tail is the head's blank line, then
// "3\r\nabc\r\n" for the 3-byte write, then the zero chunk that ends the body.
TEST(HttpStream, WritesAChunkedBodyAndCountsOnlyWhatWasWritten) {
    fake::ScriptedPeer peer(QList<Step>{{.expectBytes = 1}});  // takes the request, stays silent
    ASSERT_TRUE(peer.listen());
    auto opening = connected(peer.port());
    std::unique_ptr<HttpStream> stream = test::await(std::move(opening));
    stream->sendHead("POST", "/__up", "127.0.0.1:1", HttpStream::Body::chunked);
    test::await(stream->writeBody("abc", soon()));
    test::await(stream->finishBody(soon()));
    ASSERT_TRUE(test::waitUntil([&] { return peer.received().value(0).endsWith("0\r\n\r\n"); }));
    const QByteArray request = peer.received().value(0);
    EXPECT_TRUE(request.startsWith("POST /__up HTTP/1.1\r\nHost: 127.0.0.1:1\r\n"));
    EXPECT_TRUE(request.contains("\r\nTransfer-Encoding: chunked\r\n"));
    EXPECT_TRUE(request.endsWith("\r\n\r\n3\r\nabc\r\n0\r\n\r\n"));
}

// The read's own bound is Forever, so only the 1000 ms socket deadline can end it. That deadline
// starts before the connect, so elapsed time includes the connect. The upper limit leaves 2 s for
// a slow machine.
TEST(TimedSocket, TheTestsDeadlineEndsAWaitWithoutAnAnswer) {
    test::ScopedTimeScale scale(1.0);
    fake::ScriptedPeer silent(QList<Step>{});
    ASSERT_TRUE(silent.listen());
    // Long enough for the connection on a busy machine; the wait for the answer has no bound of its own.
    constexpr qint64 kDeadlineMs = 1000;
    QElapsedTimer watch;
    watch.start();
    auto opening = connected(silent.port(), QDeadlineTimer(kDeadlineMs));
    std::unique_ptr<HttpStream> stream = test::await(std::move(opening));
    stream->sendHead("GET", "/", "x", HttpStream::Body::none);
    EXPECT_THROW(test::await(stream->readResponseHead(QDeadlineTimer(QDeadlineTimer::Forever))), DeadlineExceeded);
    EXPECT_GE(watch.elapsed(), kDeadlineMs - 1);
    EXPECT_LT(watch.elapsed(), kDeadlineMs + 2000);
}

// A 50 ms step bound on a silent peer must throw. Then abort(), fired 20 ms later from the event
// loop, must end a Forever read with an empty result, not an exception.
TEST(TimedSocket, AStepDeadlineEndsAWaitAndAbortWakesOneAtOnce) {
    fake::ScriptedPeer silent(QList<Step>{});
    ASSERT_TRUE(silent.listen());
    TimedSocket socket;
    test::await(socket.connectTo(QStringLiteral("127.0.0.1"), silent.port(), soon()));
    EXPECT_THROW(test::await(socket.readSome(QDeadlineTimer(50))), CheckFailure);

    QTimer::singleShot(20, [&socket] { socket.abort(); });
    QElapsedTimer watch;
    watch.start();
    EXPECT_TRUE(test::await(socket.readSome(QDeadlineTimer(QDeadlineTimer::Forever))).isEmpty());
    EXPECT_LT(watch.elapsed(), 2000);
}

}  // namespace
