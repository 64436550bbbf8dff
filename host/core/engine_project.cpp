/*
 * Builds the engine's start-up paths by joining names onto the program's directory with the
 * platform separator.
 */
#include "host/core/engine_project.h"

namespace {
#ifdef _WIN32
constexpr char kSeparator = '\\';
// On Windows either slash counts as an existing trailing separator.
constexpr std::string_view kSeparators = "\\/";
#else
constexpr char kSeparator = '/';
constexpr std::string_view kSeparators = "/";
#endif
}  // namespace

std::string joinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // An empty directory gets no separator; "/opt/app" and "/opt/app/" joined with "data" both
    // give "/opt/app/data".
    if (!path.empty() && kSeparators.find(path.back()) == std::string_view::npos) path.push_back(kSeparator);
    path.append(name);
    return path;
}

EngineProject EngineProject::beside(std::string_view executableDirectory, std::string_view dataDirectoryName) {
    EngineProject project;
    // Every later path derives from dataDirectory, so all share the program's directory.
    project.dataDirectory = joinPath(executableDirectory, dataDirectoryName);
    project.assetsPath = joinPath(project.dataDirectory, "assets");
    project.icuDataPath = joinPath(project.dataDirectory, "icudtl.dat");
    project.appLibraryPath = joinPath(project.dataDirectory, "app.so");
    return project;
}
