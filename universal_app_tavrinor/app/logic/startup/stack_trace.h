#pragma once

#include <QString>

// The call stack of the caller as text, one frame per line (module, offset,
// address; symbol names where the module exports them). Empty where the
// platform offers no backtrace.
QString currentStackTrace(int skipFrames = 0);
