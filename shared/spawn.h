#pragma once

#include <QCoroTask>
#include <exception>

#include "shared/log.h"

// Fire-and-forget: keeps the task running to its end and logs an exception
// that escapes it as "Uncaught exception" instead of terminating the process.
template <typename T>
void spawn(QCoro::Task<T> task) {
    [](QCoro::Task<T> t) -> QCoro::Task<void> {
        try {
            co_await std::move(t);
        } catch (const std::exception &e) {
            AppLog::handle(QString::fromUtf8(e.what()), QString(), QStringLiteral("Uncaught exception"));
        } catch (...) {
            AppLog::handle(QStringLiteral("unknown error"), QString(), QStringLiteral("Uncaught exception"));
        }
    }(std::move(task));
}
