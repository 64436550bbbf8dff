#pragma once

#include <QCoroTask>
#include <coroutine>
#include <functional>
#include <grpcpp/client_context.h>
#include <grpcpp/support/status.h>
#include <memory>
#include <utility>

#include "singbox_bridge/daemon/grpc/call_options.h"
#include "singbox_bridge/daemon/grpc/daemon_channel.h"
#include "singbox_bridge/daemon/grpc/grpc_error.h"
#include "singbox_bridge/daemon/grpc/qt_thread_dispatcher.h"

// One unary call on grpc++'s callback API, awaited on the Qt thread.
// The call's context, request and response live in a shared state that the
// completion callback keeps alive; the callback only re-posts the outcome to
// the Qt thread, where the awaiting coroutine resumes.
template <typename Request, typename Response>
class GrpcUnaryCall {
public:
    // Starts the call through `start(context, request, response, onDone)`,
    // normally a lambda around `stub->async()->Method(...)`.
    using Starter =
        std::function<void(grpc::ClientContext *, const Request *, Response *, std::function<void(grpc::Status)>)>;

    static QCoro::Task<Response> run(Request request, CallOptions options, Starter start) {
        auto state = std::make_shared<State>();
        state->request = std::move(request);
        options.applyTo(state->context);
        start(&state->context, &state->request, &state->response, [state](grpc::Status status) {
            QtThreadDispatcher::post([state, status = std::move(status)]() mutable {
                state->status = std::move(status);
                state->done = true;
                if (auto waiter = std::exchange(state->waiter, {})) waiter.resume();
            });
        });
        // A named awaiter with a trivial destructor: g++ 12 may destroy a
        // temporary awaiter of a co_await expression twice.
        Awaiter awaiter{state.get()};
        co_await awaiter;
        if (!state->status.ok()) throw GrpcError(state->status);
        co_return std::move(state->response);
    }

private:
    struct State {
        grpc::ClientContext context;
        Request request;
        Response response;
        grpc::Status status;
        bool done = false;
        std::coroutine_handle<> waiter;
    };

    struct Awaiter {
        State *state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
        void await_resume() const noexcept {}
    };
};

// One unary call through a generated stub. `start(stub->async(), context,
// request, response, done)` names the method:
//   callUnary<Empty>(stubs.get(), std::move(request), std::move(options),
//                    [](auto *async, auto... args) { async->StopService(args...); });
// Without a stub (the channel was shut down) the call fails with UNAVAILABLE.
template <typename Response, typename Stub, typename Request, typename Start>
QCoro::Task<Response> callUnary(Stub *stub, Request request, CallOptions options, Start start) {
    if (!stub) throw GrpcError(DaemonChannel::shutDownStatus());
    // The stub is used only while the call starts, before the first suspension.
    auto call =
        GrpcUnaryCall<Request, Response>::run(std::move(request), std::move(options),
                                              [stub, start](grpc::ClientContext *context, const Request *req,
                                                            Response *resp, std::function<void(grpc::Status)> done) {
                                                  start(stub->async(), context, req, resp, std::move(done));
                                              });
    co_return co_await std::move(call);
}
