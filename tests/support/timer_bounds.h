#pragma once

#include <QtGlobal>

namespace test {

// The least time a wait of `ms` can take: Qt's coarse timers, the default of
// QTimer and of QCoro's sleeps, may fire up to 5 % early.
constexpr qint64 earliestEnd(qint64 ms) { return ms * 95 / 100; }

}  // namespace test
