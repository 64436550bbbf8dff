#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "singbox_bridge/daemon/broadcast_subscription.h"

template <typename T>
class BroadcastStream;

// The sending side of a broadcast stream: any number of listeners, each of
// which receives the events added while it listens; nothing is kept for later
// listeners. Delivery is deferred to the event loop: add() only queues the
// event for the listeners present at that moment, which receive it after the
// current step has finished (a listener cancelled in between does not).
// Used on the Qt thread only.
template <typename T>
class BroadcastChannel {
public:
    BroadcastChannel() : m_core(std::make_shared<Core>()) {}

    // Called whenever the channel goes from no listener to one.
    void setOnListen(std::function<void()> onListen) { m_core->onListen = std::move(onListen); }

    void add(T event) {
        std::vector<std::shared_ptr<Listener>> targets;
        for (const auto &listener : m_core->listeners)
            if (listener->active) targets.push_back(listener);
        if (targets.empty()) return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [targets = std::move(targets), event = std::move(event)]() {
                for (const auto &listener : targets)
                    if (listener->active) listener->onEvent(event);
            },
            Qt::QueuedConnection);
    }

    bool hasListener() const { return !m_core->listeners.empty(); }

    BroadcastStream<T> stream() const { return BroadcastStream<T>(m_core); }

private:
    friend class BroadcastStream<T>;

    struct Listener {
        std::function<void(const T &)> onEvent;
        bool active = true;
    };

    struct Core {
        std::vector<std::shared_ptr<Listener>> listeners;
        std::function<void()> onListen;
    };

    std::shared_ptr<Core> m_core;
};

// The listening side (a view of a BroadcastChannel).
template <typename T>
class BroadcastStream {
public:
    // Receives every event added from now on until the subscription ends.
    [[nodiscard]] BroadcastSubscription listen(std::function<void(const T &)> onEvent) const {
        auto listener = std::make_shared<Listener>();
        listener->onEvent = std::move(onEvent);
        const bool first = m_core->listeners.empty();
        m_core->listeners.push_back(listener);
        std::weak_ptr<Core> weakCore = m_core;
        BroadcastSubscription subscription([weakCore, listener] {
            listener->active = false;
            if (auto core = weakCore.lock()) std::erase(core->listeners, listener);
        });
        if (first && m_core->onListen) m_core->onListen();
        return subscription;
    }

    // Listens for as long as `context` lives (or until the channel is gone).
    void listen(QObject *context, std::function<void(const T &)> onEvent) const {
        auto subscription = std::make_shared<BroadcastSubscription>();
        QPointer<QObject> guard(context);
        *subscription = listen([guard, onEvent = std::move(onEvent)](const T &event) {
            if (guard) onEvent(event);
        });
        QObject::connect(context, &QObject::destroyed, [subscription] { subscription->cancel(); });
    }

private:
    friend class BroadcastChannel<T>;
    using Core = typename BroadcastChannel<T>::Core;
    using Listener = typename BroadcastChannel<T>::Listener;

    explicit BroadcastStream(std::shared_ptr<Core> core) : m_core(std::move(core)) {}

    std::shared_ptr<Core> m_core;
};
