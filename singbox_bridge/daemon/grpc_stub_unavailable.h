#pragma once

#include <grpcpp/support/status.h>

// The status of a call attempted on a channel that was shut down.
inline grpc::Status grpcChannelShutDownStatus() {
    return grpc::Status(grpc::StatusCode::UNAVAILABLE, "channel is shut down");
}
