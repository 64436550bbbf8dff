#pragma once

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "shared/time_scale.h"

namespace test {

// Runs a coroutine to completion on the current thread's event loop.
template <typename T>
T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

// Processes events until `condition` holds or `timeoutMs` (real time) passes.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// Directory of the build tree (where test executables and fixtures live).
QString binaryDir();

// Sets TimeScale for the lifetime of the object (restores the old factor).
class ScopedTimeScale {
public:
    explicit ScopedTimeScale(double factor) : m_old(TimeScale::factor()) { TimeScale::setFactor(factor); }
    ~ScopedTimeScale() { TimeScale::setFactor(m_old); }

private:
    double m_old;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QString &value);
    ~ScopedEnv();

private:
    QByteArray m_name;
    QByteArray m_old;
    bool m_wasSet;
};

// A free TCP port on 127.0.0.1 (bound then released).
quint16 freeLocalPort();

}  // namespace test
