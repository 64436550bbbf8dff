#pragma once

// How the proxy service reaches the billing feature's renewal operations.
// Registered in the service locator before start-up.
class ProxyRenewalHook {
public:
    virtual ~ProxyRenewalHook() = default;
};

// This program's renewal operations. Holds no state.
class FeatureProxyRenewalHook : public ProxyRenewalHook {};
