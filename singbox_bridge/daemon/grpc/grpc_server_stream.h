#pragma once

#include <QCoroTask>
#include <coroutine>
#include <deque>
#include <functional>
#include <grpcpp/client_context.h>
#include <grpcpp/support/client_callback.h>
#include <grpcpp/support/status.h>
#include <memory>
#include <optional>
#include <utility>

#include "singbox_bridge/daemon/grpc/call_options.h"
#include "singbox_bridge/daemon/grpc/daemon_channel.h"
#include "singbox_bridge/daemon/grpc/grpc_error.h"
#include "singbox_bridge/daemon/grpc/qt_thread_dispatcher.h"

// The reading side of a server-streaming call, consumed on the Qt thread.
// A reactor on grpc++'s callback API reads messages as they arrive and re-posts
// each one, and the final status, to the Qt thread; `next()` hands them out in
// order. Dropping the stream (or `cancel()`) cancels the call.
template <typename Response>
class GrpcServerStream {
public:
    // Starts the call through `start(context, reactor)`, normally a lambda
    // around `stub->async()->Method(context, &request, reactor)`.
    template <typename Request>
    using Starter = std::function<void(grpc::ClientContext *, const Request *, grpc::ClientReadReactor<Response> *)>;

    template <typename Request>
    static GrpcServerStream open(Request request, const CallOptions &options, Starter<Request> start) {
        auto state = std::make_shared<State>();
        auto *reactor = new Reactor<Request>(state, std::move(request));
        options.applyTo(*state->context);
        start(state->context.get(), &reactor->request, reactor);
        reactor->begin();
        return GrpcServerStream(std::move(state));
    }

    // A stream that fails with `status` when read (the call could not be made).
    static GrpcServerStream failed(grpc::Status status) {
        auto state = std::make_shared<State>();
        state->status = std::move(status);
        state->finished = true;
        return GrpcServerStream(std::move(state));
    }

    GrpcServerStream(GrpcServerStream &&) noexcept = default;
    GrpcServerStream &operator=(GrpcServerStream &&other) noexcept {
        if (this != &other) {
            cancel();
            m_state = std::move(other.m_state);
        }
        return *this;
    }
    GrpcServerStream(const GrpcServerStream &) = delete;
    GrpcServerStream &operator=(const GrpcServerStream &) = delete;
    ~GrpcServerStream() { cancel(); }

    // The next message; none when the server ended the stream with OK.
    // Throws GrpcError when the call failed (cancellation included).
    QCoro::Task<std::optional<Response>> next() {
        auto state = m_state;  // keeps the state alive should the stream object go away
        while (true) {
            if (!state->messages.empty()) {
                Response message = std::move(state->messages.front());
                state->messages.pop_front();
                co_return message;
            }
            if (state->finished) {
                if (!state->status.ok()) throw GrpcError(state->status);
                co_return std::nullopt;
            }
            Awaiter awaiter{state.get()};  // named, trivially destructible (see GrpcUnaryCall)
            co_await awaiter;
        }
    }

    // The first message, after which the call is cancelled: a one-shot query
    // of a stream that starts with the current value.
    QCoro::Task<std::optional<Response>> first() {
        auto state = m_state;
        std::optional<Response> message;
        try {
            auto pending = next();
            message = co_await std::move(pending);
        } catch (...) {
            state->context->TryCancel();
            throw;
        }
        state->context->TryCancel();
        co_return message;
    }

    void cancel() {
        if (m_state && !m_state->finished) m_state->context->TryCancel();
    }

    // Ends the stream at once, for an owner that does not hold the stream
    // itself (its reader does): cancels the call, and a reader waiting in
    // next() fails with CANCELLED before the returned function returns,
    // without waiting for grpc++ to confirm the cancellation. Keeps neither
    // the stream nor its messages alive.
    std::function<void()> stopper() const {
        return [weak = std::weak_ptr<State>(m_state)] {
            const auto state = weak.lock();
            if (!state || state->finished) return;
            state->context->TryCancel();
            state->messages.clear();
            state->status = grpc::Status(grpc::StatusCode::CANCELLED, "stream stopped by its owner");
            state->finished = true;
            state->wake();
        };
    }

private:
    struct State {
        std::shared_ptr<grpc::ClientContext> context = std::make_shared<grpc::ClientContext>();
        std::deque<Response> messages;
        bool finished = false;
        grpc::Status status;
        std::coroutine_handle<> waiter;

        void wake() {
            if (auto waiter = std::exchange(this->waiter, {})) waiter.resume();
        }
    };

    // Owned by grpc++ between StartCall and OnDone; deletes itself in OnDone.
    template <typename Request>
    class Reactor : public grpc::ClientReadReactor<Response> {
    public:
        Reactor(std::shared_ptr<State> state, Request request)
            : request(std::move(request)), m_state(std::move(state)), m_context(m_state->context) {}

        void begin() {
            this->StartRead(&m_message);
            this->StartCall();
        }

        void OnReadDone(bool ok) override {
            if (!ok) return;  // OnDone follows with the final status
            QtThreadDispatcher::post([state = m_state, message = std::move(m_message)]() mutable {
                if (state->finished) return;
                state->messages.push_back(std::move(message));
                state->wake();
            });
            m_message = Response();
            this->StartRead(&m_message);
        }

        void OnDone(const grpc::Status &status) override {
            QtThreadDispatcher::post([state = m_state, status]() {
                state->status = status;
                state->finished = true;
                state->wake();
            });
            delete this;
        }

        Request request;

    private:
        std::shared_ptr<State> m_state;
        std::shared_ptr<grpc::ClientContext> m_context;  // outlives the call
        Response m_message;
    };

    struct Awaiter {
        State *state;
        bool await_ready() const noexcept { return !state->messages.empty() || state->finished; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
        void await_resume() const noexcept {}
    };

    explicit GrpcServerStream(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    std::shared_ptr<State> m_state;
};

// Opens a server stream through a generated stub. `start(stub->async(),
// context, request, reactor)` names the method:
//   openServerStream<daemon_pb::Log>(stubs.get(), Empty(), options,
//                                    [](auto *async, auto... args) { async->SubscribeLog(args...); });
// Without a stub (the channel was shut down) the stream fails when read.
template <typename Response, typename Stub, typename Request, typename Start>
GrpcServerStream<Response> openServerStream(Stub *stub, Request request, const CallOptions &options, Start start) {
    if (!stub) return GrpcServerStream<Response>::failed(DaemonChannel::shutDownStatus());
    return GrpcServerStream<Response>::template open<Request>(
        std::move(request), options,
        [stub, start](grpc::ClientContext *context, const Request *req, grpc::ClientReadReactor<Response> *reactor) {
            start(stub->async(), context, req, reactor);
        });
}
