#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>

#include "shared/spawn.h"

namespace test {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

bool letSpawnedWorkEnd(int timeoutMs) {
    return waitUntil([] { return SpawnedWork::running() == 0; }, timeoutMs);
}

double timeStretch() {
    static const double stretch = [] {
        bool ok = false;
        const double value = qEnvironmentVariable("TAVRINOR_TEST_TIME_STRETCH").toDouble(&ok);
        return ok && value >= 1.0 ? value : 1.0;
    }();
    return stretch;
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
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

}  // namespace test
