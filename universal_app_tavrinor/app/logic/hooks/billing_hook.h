#pragma once

#include <QCoroTask>

// How the shell reaches the billing feature. Registered in the service
// locator before start-up, so every registration block can resolve it.
class BillingHook {
public:
    virtual ~BillingHook() = default;
    // Start-up, after the application registration: the billing registrations.
    virtual QCoro::Task<void> initialize() = 0;
};

// This program's billing feature. Holds no state.
class FeatureBillingHook : public BillingHook {
public:
    QCoro::Task<void> initialize() override;
};
