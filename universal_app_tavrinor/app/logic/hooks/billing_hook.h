#pragma once

#include <QCoroTask>
#include <QString>
#include <vector>

#include "universal_app_tavrinor/app/router/route.h"

class RouteScope;
class ServiceLocator;

// How the shell reaches the billing feature. Registered in the service
// locator before start-up, so every registration block can resolve it.
class BillingHook {
public:
    virtual ~BillingHook() = default;
    // Start-up, after the application registration: the billing registrations.
    virtual QCoro::Task<void> initialize() = 0;
    // Routes of the main tab shell.
    virtual std::vector<RouteNode> mainTabRoutes() const = 0;
    // Routes of the main shell.
    virtual std::vector<RouteNode> detailRoutes() const = 0;
    // Store providers of the main shell.
    virtual std::vector<Provider> createProviders() const = 0;
    // The signed-in user's billing data, on entering the main flow.
    virtual QCoro::Task<void> loadData() = 0;
    // The balance again from the backend (after a renewal), and the history
    // of operations with it.
    virtual QCoro::Task<void> updateBalance() = 0;
    // "$" and the balance of the BalanceStore provided to `scope`.
    virtual QString readBalance(RouteScope &scope) const = 0;
    // Drops the balance store and service: the next user starts empty.
    virtual QCoro::Task<void> resetServices() = 0;
    // The application came back to the foreground.
    virtual QCoro::Task<void> onAppResumed() = 0;
};

// Whether the billing feature is in this program (it is).
bool isBillingAvailable(ServiceLocator &locator);

// This program's billing feature. Holds nothing but its locator.
class FeatureBillingHook : public BillingHook {
public:
    explicit FeatureBillingHook(ServiceLocator &locator) : m_locator(locator) {}

    QCoro::Task<void> initialize() override;
    std::vector<RouteNode> mainTabRoutes() const override;
    std::vector<RouteNode> detailRoutes() const override;
    std::vector<Provider> createProviders() const override;
    QCoro::Task<void> loadData() override;
    QCoro::Task<void> updateBalance() override;
    QString readBalance(RouteScope &scope) const override;
    QCoro::Task<void> resetServices() override;
    QCoro::Task<void> onAppResumed() override;

    // The shortest decimal form that reads back as `balance`, always with a
    // fractional part, after "$": 12.5 → "$12.5", 100 → "$100.0".
    static QString balanceText(double balance);

private:
    ServiceLocator &m_locator;
};
