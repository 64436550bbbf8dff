/*
 * Turns the application's lifecycle changes into fire-and-forget work for the main shell's stores
 * and the billing feature. forScope builds the reactions: the store reactions hold a QPointer to
 * the scope, check it on each call and look the store up at that moment, while the billing
 * reaction holds the hook itself. The constructor connects the lifecycle's stateChanged to
 * onStateChanged, which runs the reactions that match the new state. dispose cuts that connection,
 * so nothing runs after it even while the reactor lives.
 */
#include "universal_app_tavrinor/app/logic/main/app_lifecycle_reactor.h"

#include <QPointer>

#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/router/route_scope.h"

AppLifecycleReactor::Reactions AppLifecycleReactor::Reactions::forScope(RouteScope &scope,
                                                                        std::shared_ptr<BillingHook> billingHook) {
    // A disposed scope answers nothing: the stores are looked up at each change.
    const QPointer<RouteScope> shell(&scope);
    Reactions reactions;
    reactions.proxyResumed = [shell] {
        if (!shell) return;
        if (const auto store = shell->get<ProxyStore>()) spawn(store->onAppResumed());
    };
    reactions.proxyBackgrounded = [shell] {
        if (!shell) return;
        if (const auto store = shell->get<ProxyStore>()) spawn(store->onAppBackgrounded());
    };
    reactions.settingsResumed = [shell] {
        if (!shell) return;
        if (const auto store = shell->get<SettingsStore>()) spawn(store->syncNotificationPermission());
    };
    // Captures the hook by shared pointer, keeping it alive as long as the reactions; it needs no
    // scope check, and with a null hook billingResumed stays empty.
    if (billingHook) reactions.billingResumed = [billingHook] { spawn(billingHook->onAppResumed()); };
    return reactions;
}

AppLifecycleReactor::AppLifecycleReactor(std::shared_ptr<AppLifecycle> lifecycle, Reactions reactions, QObject *parent)
    : QObject(parent), m_lifecycle(std::move(lifecycle)), m_reactions(std::move(reactions)) {
    if (m_lifecycle)
        connect(m_lifecycle.get(), &AppLifecycle::stateChanged, this, &AppLifecycleReactor::onStateChanged);
}

AppLifecycleReactor::~AppLifecycleReactor() = default;

void AppLifecycleReactor::onStateChanged(AppLifecycleState state) {
    // Skips an empty reaction, e.g. billingResumed when no billing hook was given.
    const auto run = [](const std::function<void()> &reaction) {
        if (reaction) reaction();
    };
    switch (state) {
        // Each reaction only spawns a task, so this order is the order in which the work starts,
        // not in which it ends.
        case AppLifecycleState::resumed:
            run(m_reactions.proxyResumed);
            run(m_reactions.settingsResumed);
            run(m_reactions.billingResumed);
            break;
        case AppLifecycleState::paused:
        case AppLifecycleState::hidden:
        case AppLifecycleState::detached:
            run(m_reactions.proxyBackgrounded);
            break;
        case AppLifecycleState::inactive:
            break;
    }
}

void AppLifecycleReactor::dispose() {
    // Removes every connection from the lifecycle to this reactor; a null lifecycle never had one.
    if (m_lifecycle) m_lifecycle->disconnect(this);
}
