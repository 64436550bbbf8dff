/*
 * Routes exceptions that escaped spawned work to the installed handler or to the log. Counts
 * running spawned tasks in an atomic shared by every thread.
 */
#include "shared/spawn.h"

#include <atomic>
#include <stdexcept>

#include "shared/log.h"

namespace UncaughtErrors {

namespace {
Handler g_handler = nullptr;
}

void setHandler(Handler handler) { g_handler = handler; }

Handler handler() { return g_handler; }

void report(const QString &error, const QString &stackTrace) {
    if (g_handler) {
        g_handler(error, stackTrace);
        return;
    }
    AppLog::handle(error, stackTrace, QStringLiteral("Uncaught exception"));
}

QString describeCurrentException() {
    try {
        // Rethrows the exception in flight so its type can be matched: a std::exception gives its
        // what() text, and anything else gives a fixed text.
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace UncaughtErrors

namespace SpawnedWork {

namespace {
std::atomic<int> g_running = 0;
}

int running() { return g_running.load(); }

Running::Running() { ++g_running; }

Running::~Running() { --g_running; }

}  // namespace SpawnedWork
