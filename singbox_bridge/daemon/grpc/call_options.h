#pragma once

#include <chrono>
#include <grpcpp/client_context.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Per-call settings of a daemon call: an optional deadline, measured from the
// moment the call starts (callers pass durations through TimeScale), and
// optional metadata. The daemon calls of this client send no metadata.
struct CallOptions {
    std::optional<std::chrono::milliseconds> timeout;
    std::vector<std::pair<std::string, std::string>> metadata;

    static CallOptions withTimeout(std::chrono::milliseconds timeout) { return CallOptions{timeout, {}}; }

    void applyTo(grpc::ClientContext &context) const {
        if (timeout) context.set_deadline(std::chrono::system_clock::now() + *timeout);
        for (const auto &[key, value] : metadata) context.AddMetadata(key, value);
    }
};
