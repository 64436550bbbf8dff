#pragma once

#include <stdexcept>
#include <string>

// A failure of the local database (it could not be opened, or refused a
// statement). Messages carry SQLite's text, never row contents.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string &message) : std::runtime_error(message) {}
};
