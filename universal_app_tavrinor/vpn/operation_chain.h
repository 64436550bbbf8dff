#pragma once

#include <coroutine>
#include <deque>
#include <memory>

// Runs coroutines one at a time, in the order they asked (first in, first
// out). A coroutine takes a turn, awaits it, and holds it until the Turn is
// destroyed, on every path out of its scope (return, exception):
//
//   OperationChain::Turn turn(m_chain);
//   co_await turn.wait();
//   ... exclusive work ...
//
// The chain is shared by its turns, so a turn may outlive the object that
// owned the chain. One thread only.
class OperationChain {
public:
    class Turn {
    public:
        explicit Turn(std::shared_ptr<OperationChain> chain);
        ~Turn();
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;

        // Trivially destructible, as awaiters in co_await expressions should
        // be with g++ 12.
        struct Awaiter {
            Turn *turn;
            bool await_ready() const noexcept { return turn->m_granted; }
            void await_suspend(std::coroutine_handle<> handle) noexcept { turn->m_handle = handle; }
            void await_resume() const noexcept {}
        };
        Awaiter wait() { return Awaiter{this}; }

    private:
        friend class OperationChain;
        std::shared_ptr<OperationChain> m_chain;
        std::coroutine_handle<> m_handle;
        bool m_granted = false;
    };

    static std::shared_ptr<OperationChain> create() { return std::make_shared<OperationChain>(); }

    // Whether a turn is being held (tests and diagnostics).
    bool isBusy() const { return m_busy; }
    // Turns waiting behind the one held.
    std::size_t waiting() const { return m_waiting.size(); }

private:
    void enqueue(Turn *turn);
    void release(Turn *turn);

    std::deque<Turn *> m_waiting;
    bool m_busy = false;
};
