#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "universal_app_tavrinor/app/logic/main/app_lifecycle.h"

class BillingHook;
class RouteScope;

// Forwards the application's lifecycle to the main shell's stores and to
// the billing feature, while the main shell that owns it is shown: on
// resume the proxy store re-reads the connection, the settings store the
// notification permission and the billing feature the balance after a
// payment; on pause, hide or detach the proxy store writes the traffic
// counters. Inactive does nothing. None of these is awaited.
class AppLifecycleReactor : public QObject {
    Q_OBJECT
public:
    // What each change starts; an empty one is skipped.
    struct Reactions {
        std::function<void()> proxyResumed;
        std::function<void()> settingsResumed;
        std::function<void()> billingResumed;
        std::function<void()> proxyBackgrounded;

        // The stores of `scope` (created at their first use there) and the
        // billing feature (null: none).
        static Reactions forScope(RouteScope &scope, std::shared_ptr<BillingHook> billingHook);
    };

    // Follows `lifecycle` (null: nothing) until disposed.
    AppLifecycleReactor(std::shared_ptr<AppLifecycle> lifecycle, Reactions reactions, QObject *parent = nullptr);
    ~AppLifecycleReactor() override;

    void onStateChanged(AppLifecycleState state);
    // Stops following the lifecycle.
    void dispose();

private:
    std::shared_ptr<AppLifecycle> m_lifecycle;
    Reactions m_reactions;
};
