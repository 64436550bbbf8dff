#pragma once

#include <stdexcept>

// A step of a proxy check or speed test that did not succeed. The text is a
// fixed description (never a credential, never a URL with user info), so it
// may be logged.
class CheckFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The time limit of a whole check or speed test ran out. Kept apart from
// CheckFailure: a step that fails keeps what was measured before it, a test
// that ran out of time leaves no result at all.
class DeadlineExceeded : public std::runtime_error {
public:
    DeadlineExceeded() : std::runtime_error("the time limit ran out") {}
};
