#pragma once

#include <string>
#include <vector>

// Strict UTF-16 → UTF-8 with the system's converter: no text, an empty text or
// one with an invalid character (a lone surrogate) gives "".
std::string WideToUtf8(const wchar_t *text);

// The process's command line split the system's way, every argument after the
// program path as UTF-8 (an unconvertible one as ""); none when splitting
// fails.
std::vector<std::string> CommandLineUtf8();
