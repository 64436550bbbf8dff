#pragma once

#include <string>
#include <vector>

// The application's entry-point arguments from a split command line: every
// argument after the first (the program path), each converted to UTF-8 by
// `convert`, in order. A conversion that fails keeps its slot as "" (the
// converters return "" then), so later arguments never shift. No split
// command line (`argv` null: splitting failed) gives no arguments.
template <typename Char, typename Convert>
std::vector<std::string> entryArguments(const Char *const *argv, int argc, Convert convert) {
    std::vector<std::string> arguments;
    if (!argv) return arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(convert(argv[i]));
    return arguments;
}
