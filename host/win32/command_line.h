#pragma once

#include <string>
#include <vector>

// The process's command line split the system's way, every argument after the
// program path as UTF-8 (`WideToUtf8`: an unconvertible one as ""); none when
// splitting fails.
std::vector<std::string> CommandLineUtf8();
