#pragma once

#include <QCoroTask>
#include <QObject>
#include <chrono>

// Waits `pause`, or less when `owner` is destroyed first: then it yields false
// at once. A coroutine of `owner` that pauses this way does not outlive it by
// a sleeping timer (which a process that ends meanwhile would never fire).
QCoro::Task<bool> pauseUnlessGone(const QObject *owner, std::chrono::milliseconds pause);
