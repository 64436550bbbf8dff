#pragma once

#include <stdexcept>
#include <string>

// An encrypted preference value that cannot be turned back into text: its
// index entry or IV is missing or malformed, no key is available, or the
// ciphertext does not decrypt to valid padding (for example because it was
// encrypted under another key). An argument error, so callers that may
// recover (the access token) can tell it from other failures.
// Messages never carry key material, ciphertexts or plaintexts.
class EncryptedValueError : public std::invalid_argument {
public:
    explicit EncryptedValueError(const std::string &message) : std::invalid_argument(message) {}
};
