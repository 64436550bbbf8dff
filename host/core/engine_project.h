#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the UI engine is started from: the data directory beside the program
// with the engine's assets, the ICU data file and the application library, the
// entry point to run (empty: the library's default one) and its arguments.
//
// The data directory is always resolved against the program's own directory,
// never the working directory: a library planted where the program happens to
// be started from is never run.
struct EngineProject {
    std::string dataDirectory;                // absolute, UTF-8
    std::string assetsPath;                   // <data>/assets
    std::string icuDataPath;                  // <data>/icudtl.dat
    std::string appLibraryPath;               // <data>/app.so
    std::string entryPoint;                   // empty: the default entry point
    std::vector<std::string> entryArguments;  // UTF-8, after the program path

    // `dataDirectoryName` ("data") inside `executableDirectory`.
    static EngineProject beside(std::string_view executableDirectory, std::string_view dataDirectoryName);

    friend bool operator==(const EngineProject &, const EngineProject &) = default;
};

// Joins two path parts with the platform's separator (one separator, whatever
// `directory` ends with).
std::string joinPath(std::string_view directory, std::string_view name);
