#pragma once

#include <QObject>
#include <memory>

#include "universal_app_tavrinor/app/logic/billing/subscriptions_service.h"

// The order form's store. Stands in until the purchase screens arrive: the
// main shell creates it at the first lookup and disposes it on leaving.
class SubscriptionsStore : public QObject {
    Q_OBJECT
public:
    explicit SubscriptionsStore(std::shared_ptr<SubscriptionsService> service) : m_service(std::move(service)) {}

    void disposeControllers() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }

private:
    std::shared_ptr<SubscriptionsService> m_service;
    bool m_disposed = false;
};
