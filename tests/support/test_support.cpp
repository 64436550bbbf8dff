#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>
#include <cstddef>
#include <random>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "shared/spawn.h"

namespace test {

namespace {

// Claims `port` among the test processes of this machine for this process's
// life: an abstract socket name is bound once per machine and goes with the
// process, however it ends.
bool claimAmongTests(quint16 port) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const std::string name = "tavrinor-test-port-" + std::to_string(port);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    name.copy(address.sun_path + 1, sizeof(address.sun_path) - 2);  // sun_path[0] == 0: abstract
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0) {
        ::close(fd);
        return false;
    }
    return true;  // the descriptor stays open until the process ends
}

}  // namespace

bool waitUntil(const std::function<bool()> &condition, int timeoutMs) {
    const auto limit = static_cast<qint64>(timeoutMs * timeStretch());
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limit) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

bool letSpawnedWorkEnd(int timeoutMs) {
    return waitUntil([] { return SpawnedWork::running() == 0; }, timeoutMs);
}

double timeStretch() {
    bool ok = false;
    const double value = qEnvironmentVariable("TAVRINOR_TEST_TIME_STRETCH").toDouble(&ok);
    return ok && value >= 1.0 ? value : 1.0;
}

QString binaryDir() {
    const QString dir = qEnvironmentVariable("TAVRINOR_TEST_BINARY_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

ScopedEnv::ScopedEnv(const char *name, const QString &value)
    : m_name(name), m_old(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value.toUtf8());
}

ScopedEnv::~ScopedEnv() {
    if (m_wasSet)
        qputenv(m_name.constData(), m_old);
    else
        qunsetenv(m_name.constData());
}

quint16 freeLocalPort() {
    // Not a port the kernel picks (listen on port 0): those come from the
    // range every outgoing connection takes its local port from, and one given
    // back is soon handed out again, so a fake started on it later could find
    // it taken, or a test running beside this one could start its own fake on
    // it and answer this test's calls. Below that range, claimed among the
    // tests, neither happens.
    static std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pick(20000, 32000);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port = static_cast<quint16>(pick(random));
        if (!claimAmongTests(port)) continue;
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port)) return port;
    }
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

}  // namespace test
