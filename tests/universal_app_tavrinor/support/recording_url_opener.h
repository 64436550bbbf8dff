#pragma once

#include <QStringList>
#include <QUrl>
#include <stdexcept>

#include "universal_app_tavrinor/app/logic/platform/external_url_opener.h"

namespace apptest {

// The system's link opener in tests: records every link it is handed and
// answers `answer`, or throws after recording while `throws` (no program
// for the link).
class RecordingUrlOpener : public ExternalUrlOpener {
public:
    QStringList opened;
    bool answer = true;
    bool throws = false;
    bool open(const QUrl &url) override {
        opened.append(url.toString());
        if (throws) throw std::runtime_error("no program for the link");
        return answer;
    }
};

}  // namespace apptest
