/*
 * Counts taps on the logo to open the developer panel and holds the panel's password and
 * server-switch state. init sets up the rest: canSwitchServer follows the session state,
 * isUsingProdServer follows the service's flavor, and isDialogOpen turning true calls the opener.
 * When QML builds the store, classBegin takes the services from the engine's application root; the
 * other constructor takes services, clock and opener directly. showDebugSettingsDialog awaits the
 * dialog, then resets the store through closeDialog.
 */
#include "universal_app_tavrinor/app/logic/debug/logo_store.h"

#include <QPointer>
#include <QQmlEngine>
#include <chrono>

#include "domain/use_cases/debug_use_cases.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/debug/debug_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"

qint64 LogoStore::monotonicMicros() {
    using namespace std::chrono;
    // steady_clock, so changes to the wall clock cannot stretch or shorten the tap window.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

LogoStore::Services LogoStore::Services::from(ServiceLocator &locator) {
    return {locator.get<DebugService>(), locator.get<SessionService>(), locator.get<VerifyDevPasswordUseCase>()};
}

LogoStore::LogoStore(QObject *parent) : QObject(parent) {}

LogoStore::LogoStore(Services services, Clock clock, DialogOpener openDialog, QObject *parent) : QObject(parent) {
    init(std::move(services), std::move(clock), std::move(openDialog));
}

void LogoStore::classBegin() {
    QQmlEngine *engine = qmlEngine(this);
    // With no engine, init never runs: with no clock, taps are ignored, and with no use case, a
    // password is rejected.
    if (!engine) return;
    ServiceLocator &locator = AppRoot::of(engine).locator();
    // A weak pointer, so the opener does not keep the navigation service alive.
    std::weak_ptr<NavigationService> navigation = locator.get<NavigationService>();
    init(Services::from(locator), &LogoStore::monotonicMicros, [navigation](LogoStore *store) {
        if (const auto shown = navigation.lock()) spawn(showDebugSettingsDialog(shown, store));
    });
}

void LogoStore::init(Services services, Clock clock, DialogOpener openDialog) {
    m_services = std::move(services);
    m_clock = std::move(clock);
    m_openDialog = std::move(openDialog);
    SessionService *session = m_services.sessionService.get();
    DebugService *debug = m_services.debugService.get();
    // The bindings hold raw pointers that stay valid while m_services keeps the shared pointers.
    m_canSwitchServer.setBinding(
        [session] { return session->bindableSessionState().value() != SessionState::authenticated; });
    m_isUsingProdServer.setBinding([debug] { return debug->bindableServerFlavor().value() == Flavor::production; });
    // Runs on each change to true, so the opener runs once per opening.
    connect(this, &LogoStore::isDialogOpenChanged, this, [this] {
        if (isDialogOpen() && m_openDialog) m_openDialog(this);
    });
}

LogoStore::~LogoStore() = default;

void LogoStore::registerLogoTap() {
    if (isDialogOpen() || !m_clock) return;
    const qint64 now = m_clock();
    // The window counts from a series' first tap, not the previous one. Taps at 0, 0.5, 1, 2 and
    // 2.9 s open the panel; a tap 3.1 s after the first starts a new series with count 1.
    if (!m_firstTapTime || now - *m_firstTapTime > kTapSeriesMicros) {
        m_firstTapTime = now;
        m_tapCount = 1;
        return;
    }
    if (++m_tapCount < kTapsToOpen) return;
    // Cleared so the next opening needs a fresh series.
    m_tapCount = 0;
    m_firstTapTime.reset();
    m_isDialogOpen = true;
}

void LogoStore::verifyPassword(const QString &typed) {
    // With no use case, the password counts as rejected.
    const bool accepted = m_services.verifyDevPassword && m_services.verifyDevPassword->execute(typed);
    PropertyUpdateGroup group;
    m_isUnlocked = accepted;
    m_hasPasswordError = !accepted;
}

void LogoStore::clearPasswordError() {
    if (hasPasswordError()) m_hasPasswordError = false;
}

QCoro::Task<void> LogoStore::switchServer() {
    if (isSwitchingServer() || !canSwitchServer() || !m_services.debugService) co_return;
    {
        PropertyUpdateGroup group;
        m_isSwitchingServer = true;
        m_switchServerFailed = false;
    }
    // The store may be destroyed during the await; the copy of the service pointer keeps the
    // service alive until the switch ends.
    QPointer<LogoStore> self(this);
    const auto debug = m_services.debugService;
    bool failed = false;
    try {
        // The task is created inside the try, so a throw on creation also counts as a failure.
        auto switching = debug->switchToOppositeServer();
        co_await std::move(switching);
    } catch (...) {
        failed = true;  // the panel shows its failure text; the reason is the service's own
    }
    if (!self) co_return;
    if (failed) m_switchServerFailed = true;
    m_isSwitchingServer = false;
}

void LogoStore::startSwitchServer() { spawn(switchServer()); }

void LogoStore::closeDialog() {
    // Each flag is reset, so the next opening starts locked and with no earlier switch failure
    // shown.
    PropertyUpdateGroup group;
    m_isDialogOpen = false;
    m_switchServerFailed = false;
    m_isUnlocked = false;
    m_hasPasswordError = false;
}

QCoro::Task<void> showDebugSettingsDialog(std::shared_ptr<NavigationService> navigation, LogoStore *store) {
    // The store may be destroyed while the dialog is up; the dialog receives it as "logoStore".
    QPointer<LogoStore> guarded(store);
    auto showing = navigation->showAlertDialog(QStringLiteral("DebugSettingsDialog"),
                                               {{QStringLiteral("logoStore"), QVariant::fromValue(store)}});
    co_await std::move(showing);
    if (guarded) guarded->closeDialog();
}
