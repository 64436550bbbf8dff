#pragma once

#include <stdexcept>
#include <string>

// A local proxy operation that could not be carried out consistently; the
// message is one of the fixed texts of the local proxy repository.
class LocalProxyStateError : public std::runtime_error {
public:
    explicit LocalProxyStateError(const std::string &message) : std::runtime_error(message) {}
};
