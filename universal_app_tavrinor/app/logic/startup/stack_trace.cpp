/*
 * Formats the caller's stack from execinfo's backtrace, at most 48 frames, and numbers them from
 * #0 after the skipped ones; builds without execinfo.h return an empty string.
 */
#include "universal_app_tavrinor/app/logic/startup/stack_trace.h"

#include <QStringList>
#include <cstdlib>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define TAVRINOR_HAS_BACKTRACE 1
#endif

QString currentStackTrace(int skipFrames) {
#ifdef TAVRINOR_HAS_BACKTRACE
    void *frames[48];
    const int count = ::backtrace(frames, 48);
    char **symbols = ::backtrace_symbols(frames, count);
    if (!symbols) return {};
    QStringList lines;
    // With skipFrames 1, frames 0 and 1 are dropped and frame 2 is printed as #0.
    for (int i = 1 + skipFrames; i < count; ++i)  // frame 0 is this function
        lines << QStringLiteral("#%1 ").arg(i - 1 - skipFrames) + QString::fromLocal8Bit(symbols[i]);
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
#else
    Q_UNUSED(skipFrames);
    return {};
#endif
}
