#pragma once

#include <QStringList>

#include "universal_app_tavrinor/app/logic/platform/clipboard.h"

namespace apptest {

// The system clipboard in tests: records every text copied, in order, and
// leaves the window system's clipboard alone.
class RecordingClipboard : public Clipboard {
public:
    QStringList copied;
    void setText(const QString &text) override { copied.append(text); }
};

}  // namespace apptest
