#pragma once

#include <QCoroTask>
#include <QMetaType>
#include <QString>

// Whether this build of the client may still be used.
enum class VersionCheckResult { upToDate };

// The answer of a version check: the verdict and the two texts an update
// request would show (empty while the build is up to date).
struct VersionCheckData {
    VersionCheckResult result = VersionCheckResult::upToDate;
    QString latestVersion;
    QString updateUrl;

    friend bool operator==(const VersionCheckData &, const VersionCheckData &) = default;
};
Q_DECLARE_METATYPE(VersionCheckData)

// Asks whether this version of the client may still be used. The desktop
// build has no store to ask: every build counts as up to date, and nothing is
// requested or read.
class VersionCheckService {
public:
    QCoro::Task<VersionCheckData> check();
};
