#pragma once

#include <QString>
#include <optional>

// The engine's directories and control port, given to the platform
// implementation once, at initialisation.
struct EngineOptions {
    static constexpr qint64 kDefaultControlPort = 10086;

    std::optional<QString> basePath;
    std::optional<QString> workingPath;
    std::optional<QString> tempPath;
    qint64 controlPort = kDefaultControlPort;

    // No paths, control port 10086.
    static EngineOptions defaults() { return EngineOptions{}; }

    // A copy in which each unset path takes the given value; set paths stay.
    EngineOptions withPaths(const QString &base, const QString &temp, const QString &working) const {
        EngineOptions copy = *this;
        if (!copy.basePath) copy.basePath = base;
        if (!copy.tempPath) copy.tempPath = temp;
        if (!copy.workingPath) copy.workingPath = working;
        return copy;
    }

    friend bool operator==(const EngineOptions &, const EngineOptions &) = default;
};
