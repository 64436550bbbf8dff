/*
 * Holds the main window's authorisation flag, tab index and route name as bindable properties, and
 * carries out the local log-out and the opening of external links. The constructor starts a read
 * of the stored authorisation flag without waiting for it. updateRootName and resetNavigation
 * change two properties under one update group. Every refused or failed link ends in
 * reportNotOpened, which reaches the navigation and localisation services through the service
 * locator rather than through members, so the static helpers work without an instance.
 */
#include "universal_app_tavrinor/app/logic/session/main_service.h"

#include <QPointer>

#include "shared/log.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/platform/external_url_opener.h"
#include "universal_app_tavrinor/app/logic/startup/firebase_runtime.h"
#include "universal_app_tavrinor/app/logic/startup/stack_trace.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {
const QString kMainServiceTag = QStringLiteral("MainService");
}

MainService::MainService(std::shared_ptr<AppUseCases> useCases, std::shared_ptr<ExternalUrlOpener> urlOpener,
                         QObject *parent)
    : QObject(parent), m_useCases(std::move(useCases)), m_urlOpener(std::move(urlOpener)) {
    // Not awaited: isAuth stays false until the read completes.
    spawn(fetchIsAuth());
}

MainService::~MainService() = default;

QCoro::Task<void> MainService::fetchIsAuth() {
    // The service may be destroyed while the read is pending; the guard keeps the result from
    // being written into a dead object.
    QPointer<MainService> self(this);
    auto reading = m_useCases->fetchIsAuthUseCase->execute();
    const bool isAuth = co_await std::move(reading);
    if (self) m_isAuth = isAuth;
}

QCoro::Task<bool> MainService::logOut() {
    // An exception from the use case is logged with its description and mapped to false, the same
    // result as a failed clear.
    try {
        auto clearing = m_useCases->logOutUseCase->execute();
        const bool done = co_await std::move(clearing);
        co_return done;
    } catch (...) {
        Log::e(QStringLiteral("Local log-out failed: ") + UncaughtErrors::describeCurrentException(), kMainServiceTag);
        co_return false;
    }
}

bool MainService::openExternalUrl(const QString &text) {
    const std::optional<QUrl> url = ExternalUrlOpener::parseAllowed(text);
    if (!url) {
        // The text itself may carry a token: only that it was refused is logged.
        Log::w(QStringLiteral("A link that is not an http(s), mailto or tg URL was not opened"), kMainServiceTag);
        reportNotOpened();
        return false;
    }
    bool opened = false;
    // A throwing opener counts as not opened: opened stays false, the error is recorded, and the
    // user is told below.
    try {
        opened = m_urlOpener->open(*url);
    } catch (...) {
        FirebaseRuntime::recordError(UncaughtErrors::describeCurrentException(), currentStackTrace());
    }
    if (!opened) reportNotOpened();
    return opened;
}

bool MainService::openWithRun(const QString &text) {
    ServiceLocator &locator = serviceLocator();
    // The registration check comes first, so a run without a main service returns false instead of
    // reaching get.
    return locator.isRegistered<MainService>() && locator.get<MainService>()->openExternalUrl(text);
}

void MainService::reportNotOpened() {
    const auto navigation = appNavigation();
    if (!navigation) return;
    ServiceLocator &locator = serviceLocator();
    // Without a localisation service the English texts are used.
    const AppLocalizations &texts = locator.isRegistered<LocalizationService>()
                                        ? locator.get<LocalizationService>()->current()
                                        : AppLocalizations::english();
    navigation->showSnackBar(texts.linkOpenFailed(), SnackBarType::error, 3);
}

void MainService::updateRootName(int index) {
    const PropertyUpdateGroup together;
    m_rootName = QString();
    m_selectedIndex = index;
}

void MainService::resetNavigation() {
    const PropertyUpdateGroup together;
    m_selectedIndex = 0;
    m_rootName = QStringLiteral("/");
}
