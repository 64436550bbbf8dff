#pragma once

#include <stdexcept>
#include <string>

// A start-up step that cannot go on. Its message is shown to the user in the
// start-up error view, so it names the cause and never a secret.
class StartupError : public std::runtime_error {
public:
    explicit StartupError(const std::string &message) : std::runtime_error(message) {}
};
