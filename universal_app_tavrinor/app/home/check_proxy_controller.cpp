/*
 * Runs the details page's proxy check as a detached coroutine. When the check ends, it pushes the
 * result route only if the controller still exists and its page is still shown. The page supplies
 * both stores and sets pageShown.
 */
#include "universal_app_tavrinor/app/home/check_proxy_controller.h"

#include <QVariantMap>

#include "shared/spawn.h"
#include "universal_app_tavrinor/app/home/proxy_detail_rules.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"

void CheckProxyController::setProxyStore(ProxyStore *store) {
    m_proxyStore = store;
    emit storesChanged();
}

void CheckProxyController::setSettingsStore(SettingsStore *store) {
    m_settingsStore = store;
    emit storesChanged();
}

void CheckProxyController::setPageShown(bool shown) {
    // Emits only on a real change, so a binding to page.visible does not fire again for the same
    // value.
    if (shown == m_pageShown) return;
    m_pageShown = shown;
    emit pageShownChanged();
}

// spawn detaches the task, so check returns before the check finishes.
void CheckProxyController::check() { spawn(checkDetailProxy()); }

QCoro::Task<void> CheckProxyController::checkDetailProxy() {
    // Guarded pointers are taken before the suspension because the controller or the store may be
    // destroyed while the check runs.
    const QPointer<CheckProxyController> self(this);
    const QPointer<SettingsStore> settings = m_settingsStore;
    // A missing store or a check already running makes the call do nothing.
    if (!m_proxyStore || !settings || settings->isLoadingCheckProxy()) co_return;
    const QList<CheckProxyModel> entries = ProxyDetailRules::checkEntries(m_proxyStore->detailProxy());
    if (entries.isEmpty()) co_return;
    auto checking = settings->checkProxy(entries);
    co_await std::move(checking);
    // Only the page that asked, still shown, opens the results.
    if (!self || !self->m_pageShown) co_return;
    // appNavigation may give no service, and then nothing opens.
    if (const std::shared_ptr<NavigationService> navigation = appNavigation())
        navigation->push(QString::fromLatin1(kResultRoute), QVariantMap{{QStringLiteral("withState"), false}});
}

ProxyStore *CheckProxyController::proxyStore() const { return m_proxyStore; }

SettingsStore *CheckProxyController::settingsStore() const { return m_settingsStore; }
