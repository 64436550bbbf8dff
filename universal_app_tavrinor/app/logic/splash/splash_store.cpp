/*
 * Runs the splash flow once the shell is built: it restores the session, starts a version check
 * alongside, then picks the route from the terms flag, the notification setup, the session state,
 * a server health probe and the auth check with a token refresh. Each coroutine holds a QPointer
 * to the store and checks isLive after every await before it writes state or navigates.
 * onAcceptTerms and onAllowNotifications carry the flow on from the privacy-policy and
 * notification-permission pages, and QML starts them through the start wrappers.
 */
#include "universal_app_tavrinor/app/logic/splash/splash_store.h"

#include <QPointer>
#include <QTimer>
#include <exception>

#include "shared/log.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/auth/auth_service.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/notifications/notification_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/session/server_health_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"
#include "universal_app_tavrinor/app/logic/version_check/version_check_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"

namespace {

// The tag under which this store's warnings are logged.
const QString kSplashStoreLogName = QStringLiteral("SplashStore");

// Navigates only when appNavigation gives a navigation; otherwise the path is dropped without a
// trace.
void go(const QString &path) {
    if (auto navigation = appNavigation()) navigation->go(path);
}

}  // namespace

SplashStore::Services SplashStore::Services::from(ServiceLocator &locator) {
    // Aggregate initialisation: the eight lookups fill the Services members in the order they are
    // declared.
    return {locator.get<AuthService>(),         locator.get<NotificationService>(), locator.get<VersionCheckService>(),
            locator.get<ServerHealthService>(), locator.get<SessionService>(),      locator.get<SettingsService>(),
            locator.get<MainService>(),         locator.get<LocalizationService>()};
}

SplashStore::SplashStore(Services services, QObject *parent) : QObject(parent), m_services(std::move(services)) {
    // From the event loop: the shell that makes the store is still being built.
    QTimer::singleShot(0, this, [this] {
        // A store disposed before the event loop's first turn never starts the flow.
        if (!m_disposed) spawn(startup());
    });
}

SplashStore::~SplashStore() = default;

QCoro::Task<void> SplashStore::startup() {
    QPointer<SplashStore> self(this);
    // Restored first because the route chosen later depends on the session state.
    auto restoring = m_services.session->restore();
    const SessionState state = co_await std::move(restoring);
    if (!isLive(self)) co_return;
    // Spawned and not awaited, so the version check runs beside the terms decision and never
    // delays it.
    spawn(checkVersion());
    auto deciding = checkPrivacyPolicy(state);
    co_await std::move(deciding);
}

QCoro::Task<void> SplashStore::checkVersion() {
    // Only asked: the answer never changes the route.
    auto checking = m_services.versionCheck->check();
    co_await std::move(checking);
}

// A failing init only logs a warning. The result is whether the store is still live, so callers
// stop on false.
QCoro::Task<bool> SplashStore::initNotifications() {
    QPointer<SplashStore> self(this);
    try {
        auto initialising = m_services.notifications->init();
        co_await std::move(initialising);
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("Desktop notifications not registered: %1").arg(QString::fromLocal8Bit(error.what())),
               kSplashStoreLogName);
    }
    co_return isLive(self);
}

QCoro::Task<void> SplashStore::checkPrivacyPolicy(SessionState state) {
    QPointer<SplashStore> self(this);
    // An unreadable flag counts as not accepted.
    auto reading = m_services.auth->fetchIsAcceptTerms();
    const bool accepted = co_await std::move(reading);
    if (!isLive(self)) co_return;
    // Terms come before everything else: an unaccepted flag leads to the privacy page even with a
    // signed-in session.
    if (!accepted) {
        go(QStringLiteral("/privacy_policy"));
        co_return;
    }
    auto initialising = initNotifications();
    if (!co_await std::move(initialising)) co_return;
    // Only an authenticated session goes on to the health probe. For example, accepted terms with
    // a guest session go to "/home" right after the notification setup.
    switch (state) {
        case SessionState::unauthorized:
            go(QStringLiteral("/login"));
            co_return;
        case SessionState::guest:
            go(QStringLiteral("/home"));
            co_return;
        case SessionState::authenticated:
            break;
    }
    auto probing = m_services.serverHealth->checkServerHealth();
    const bool healthy = co_await std::move(probing);
    if (!isLive(self)) co_return;
    if (!healthy) {
        // The splash stays; nothing retries until the next start.
        if (auto navigation = appNavigation())
            navigation->showSnackBar(m_services.localization->current().authSomethingWentWrong(), SnackBarType::normal,
                                     3);
        co_return;
    }
    auto fetching = m_services.auth->fetchIsAuth();
    co_await std::move(fetching);
    if (!isLive(self)) co_return;
    // isAuth is read only after fetchIsAuth has completed, so it reflects the fetched answer.
    if (m_services.auth->isAuth()) {
        auto renewing = refreshToken();
        co_await std::move(renewing);
        co_return;
    }
    // The session is marked unauthorized before the move to "/login".
    auto storing = m_services.session->setUnauthorized();
    co_await std::move(storing);
    if (isLive(self)) go(QStringLiteral("/login"));
}

// On failure the session is marked unauthorized and the app goes to "/login". On success it is
// marked authenticated and the main service refreshes its auth state before "/home" opens.
QCoro::Task<void> SplashStore::refreshToken() {
    QPointer<SplashStore> self(this);
    auto renewing = m_services.auth->requestRefreshToken();
    const bool renewed = co_await std::move(renewing);
    if (!isLive(self)) co_return;
    if (!renewed) {
        auto storing = m_services.session->setUnauthorized();
        co_await std::move(storing);
        if (isLive(self)) go(QStringLiteral("/login"));
        co_return;
    }
    auto storing = m_services.session->setAuthenticated();
    co_await std::move(storing);
    if (!isLive(self)) co_return;
    auto refreshing = m_services.main->fetchIsAuth();
    co_await std::move(refreshing);
    if (isLive(self)) go(QStringLiteral("/home"));
}

QCoro::Task<void> SplashStore::onAcceptTerms() {
    QPointer<SplashStore> self(this);
    if (!isLive(self)) co_return;
    // Reset to false only while the store is live. After a dispose the flag is left on.
    m_isLoadingAcceptTerms = true;
    // Stored or not, the flow goes on.
    auto accepting = m_services.auth->acceptTerms();
    co_await std::move(accepting);
    if (!isLive(self)) co_return;
    m_isLoadingAcceptTerms = false;
    go(QStringLiteral("/notificationPermission"));
}

QCoro::Task<void> SplashStore::onAllowNotifications() {
    QPointer<SplashStore> self(this);
    if (!isLive(self)) co_return;
    auto asking = m_services.notifications->requestNotificationPermission();
    // The system's answer is stored as the push flag, so a refusal turns push notifications off.
    const bool allowed = co_await std::move(asking);
    if (!isLive(self)) co_return;
    // Stored or not, the flow goes on.
    auto storingFlag = m_services.settings->changeFlagPushNotification(allowed);
    co_await std::move(storingFlag);
    if (!isLive(self)) co_return;
    auto initialising = initNotifications();
    if (!co_await std::move(initialising)) co_return;
    // The session state is read again here before the route is chosen.
    auto restoring = m_services.session->restore();
    const SessionState state = co_await std::move(restoring);
    if (!isLive(self)) co_return;
    switch (state) {
        case SessionState::authenticated: {
            // No health check on the first run.
            auto renewing = refreshToken();
            co_await std::move(renewing);
            co_return;
        }
        case SessionState::guest:
            go(QStringLiteral("/home"));
            co_return;
        case SessionState::unauthorized:
            go(QStringLiteral("/login"));
            co_return;
    }
}

// Both start wrappers spawn their coroutine without awaiting it, so QML calls return at once.
void SplashStore::startAcceptTerms() { spawn(onAcceptTerms()); }

void SplashStore::startAllowNotifications() { spawn(onAllowNotifications()); }
