/*
 * Holds a cancel action and runs it at most once, on an explicit cancel(), on destruction, or when
 * another subscription is move-assigned over it. The handle can be moved but not copied, and a
 * moved-from handle becomes inactive.
 */
#pragma once

#include <functional>
#include <utility>

// A listener's hold on a broadcast stream: the listener receives events until
// cancel() or until this handle is destroyed.
class BroadcastSubscription {
public:
    BroadcastSubscription() = default;
    explicit BroadcastSubscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    // The source is left empty, so only one handle can ever run the action.
    BroadcastSubscription(BroadcastSubscription &&other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    BroadcastSubscription &operator=(BroadcastSubscription &&other) noexcept {
        if (this != &other) {
            // The subscription this handle held ends before it takes over the other one.
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    BroadcastSubscription(const BroadcastSubscription &) = delete;
    BroadcastSubscription &operator=(const BroadcastSubscription &) = delete;
    ~BroadcastSubscription() { cancel(); }

    bool isActive() const { return static_cast<bool>(m_cancel); }
    void cancel() {
        // The action is cleared before it runs, so a second or re-entrant cancel() does nothing.
        if (auto cancel = std::exchange(m_cancel, {})) cancel();
    }

private:
    std::function<void()> m_cancel;
};
