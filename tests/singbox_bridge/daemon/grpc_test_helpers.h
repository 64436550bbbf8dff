#pragma once

#include <QCoroTask>
#include <optional>

#include "singbox_bridge/daemon/grpc/grpc_error.h"
#include "support/test_support.h"

namespace test {

// Runs `task` and yields the GrpcError it failed with; none when it succeeded.
template <typename T>
std::optional<GrpcError> grpcFailure(QCoro::Task<T> task) {
    try {
        test::await(std::move(task));
    } catch (const GrpcError &error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace test
