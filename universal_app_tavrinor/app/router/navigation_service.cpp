/*
 * Forwards navigation calls to the router set at start-up and keeps the list of sheets and dialogs
 * that the QML overlay host renders. open() appends an entry with a fresh key and a PendingResult,
 * then emits overlaysChanged. The host reads overlays() and reports each closing through
 * closeOverlay(), which removes the entry and finishes its result so awaiting coroutines and
 * callbacks resume. A host must be attached before anything is queued. When the last host
 * detaches, or the service is destroyed, every remaining entry is dropped and finished with a null
 * result.
 */
#include "universal_app_tavrinor/app/router/navigation_service.h"

#include <QQmlEngine>
#include <stdexcept>

#include "shared/log.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace {
const QString kNavigationServiceTag = QStringLiteral("NavigationService");
}

QString DialogPlacement::name() const {
    return edge == DialogEdge::rightEdge ? QStringLiteral("rightEdge") : QStringLiteral("center");
}

NavigationService::NavigationService(QObject *parent) : QObject(parent) {}

// The list is moved out before any entry is finished, so code resumed by finish() cannot see or
// change the entries being finished.
NavigationService::~NavigationService() {
    // Whoever waits for a popup learns it is gone.
    for (auto &overlay : std::exchange(m_overlays, {})) overlay.pending->finish({});
}

// QML's singleton factory returns the locator's instance and marks it C++-owned, so the engine
// never deletes it.
NavigationService *NavigationService::create(QQmlEngine *engine, QJSEngine *) {
    auto *service = AppRoot::of(engine).locator().get<NavigationService>().get();
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

void NavigationService::setRouter(Router *router) { m_router = router; }

Router &NavigationService::router() const {
    if (!m_router) throw std::logic_error("NavigationService: the router was not set");
    return *m_router;
}

void NavigationService::go(const QString &path) { router().go(path); }

void NavigationService::push(const QString &path, const QVariant &extra) { router().push(path, extra); }

// Joins the two strings, then deletes every occurrence of `remove`. For example, "/main" +
// "/notes" with remove "/main" gives "/notes", and with an empty remove it gives "/main/notes".
QString NavigationService::nestedLocation(const QString &matchedLocation, const QString &path, const QString &remove) {
    QString location = matchedLocation + path;
    if (!remove.isEmpty()) location.remove(remove);
    return location;
}

void NavigationService::pushNested(const QString &matchedLocation, const QString &path, const QString &remove,
                                   const QVariant &extra) {
    push(nestedLocation(matchedLocation, path, remove), extra);
}

void NavigationService::pushReplacement(const QString &path) { router().pushReplacement(path); }

void NavigationService::pop() { router().pop(); }

void NavigationService::showSnackBar(const QString &text, SnackBarType type, int durationInSeconds) {
    // Without an attached snack-bar host the message is dropped and only logged.
    if (!m_snackBars.hasHost()) {
        Log::d(QStringLiteral("Ошибка: не удалось получить контекст для Snackbar."), kNavigationServiceTag);
        return;
    }
    m_snackBars.show(text, type, durationInSeconds);
}

void NavigationService::showSnackBar(const QString &text, const QString &type, int durationInSeconds) {
    const SnackBarType value = type == QLatin1String("error")     ? SnackBarType::error
                               : type == QLatin1String("success") ? SnackBarType::success
                                                                  : SnackBarType::normal;
    showSnackBar(text, value, durationInSeconds);
}

std::shared_ptr<PendingResult> NavigationService::open(const QString &kind, const QString &type,
                                                       const QVariantMap &properties, bool barrierDismissible,
                                                       DialogPlacement placement) {
    auto pending = std::make_shared<PendingResult>();
    // With no host nothing would render or close the popup, so nothing is queued. The caller gets
    // a result that nothing will finish and must check m_overlayHosts itself, as the show methods
    // below do.
    if (m_overlayHosts == 0) {
        Log::w(QStringLiteral("No window to show the %1 %2 in").arg(kind, type), kNavigationServiceTag);
        return pending;
    }
    // Keys start at 1 and only grow, so a key the host holds never matches a popup opened after
    // its own closed.
    m_overlays.push_back(Overlay{m_nextOverlayKey++, kind, type, properties, barrierDismissible, placement, pending});
    emit overlaysChanged();
    return pending;
}

void NavigationService::showBottomSheet(const QString &type, const QVariantMap &properties,
                                        std::function<void()> callback) {
    auto pending = open(QStringLiteral("sheet"), type, properties, true);
    // The result from open() was never registered, so connecting to it would be pointless.
    if (m_overlayHosts == 0) return;
    if (callback) connect(pending.get(), &PendingResult::finished, this, [callback] { callback(); });
}

QCoro::Task<QVariant> NavigationService::showBottomSheetForResult(const QString &type, const QVariantMap &properties) {
    auto pending = open(QStringLiteral("sheet"), type, properties, true);
    // Completes at once with null when no host is attached, instead of waiting on a result nothing
    // would finish.
    if (m_overlayHosts == 0) co_return QVariant();
    auto wait = PendingResult::wait(pending);
    const QVariant result = co_await std::move(wait);
    co_return result;
}

QCoro::Task<QVariant> NavigationService::showAlertDialog(const QString &type, const QVariantMap &properties,
                                                         bool barrierDismissible, DialogPlacement placement) {
    auto pending = open(QStringLiteral("dialog"), type, properties, barrierDismissible, placement);
    if (m_overlayHosts == 0) co_return QVariant();
    auto wait = PendingResult::wait(pending);
    const QVariant result = co_await std::move(wait);
    co_return result;
}

void NavigationService::openBottomSheet(const QString &type, const QVariantMap &properties) {
    showBottomSheet(type, properties);
}

void NavigationService::showPanelSheet(const QString &type, const QVariantMap &properties) {
    // The returned result is dropped here; the entry's own copy keeps it alive until the host
    // closes the popup.
    open(QStringLiteral("panelSheet"), type, properties, true);
}

void NavigationService::openAlertDialog(const QString &type, const QVariantMap &properties, bool barrierDismissible) {
    spawn(showAlertDialog(type, properties, barrierDismissible));
}

void NavigationService::openPlacedDialog(const QString &type, const QVariantMap &properties, bool barrierDismissible,
                                         DialogEdge edge, int margin) {
    DialogPlacement placement{edge, margin};
    // A negative margin selects the default: 0 at the center and defaultEdgeMargin at any other
    // edge. For example, rightEdge with margin -1 becomes margin 40.
    if (margin < 0) placement.margin = edge == DialogEdge::center ? 0 : DialogPlacement::defaultEdgeMargin;
    spawn(showAlertDialog(type, properties, barrierDismissible, placement));
}

// Rebuilt on every read, in m_overlays order, so the last map is the popup that closeTopOverlay
// closes.
QVariantList NavigationService::overlays() const {
    QVariantList list;
    for (const auto &overlay : m_overlays)
        list.append(QVariantMap{{QStringLiteral("key"), overlay.key},
                                {QStringLiteral("kind"), overlay.kind},
                                {QStringLiteral("type"), overlay.type},
                                {QStringLiteral("properties"), overlay.properties},
                                {QStringLiteral("barrierDismissible"), overlay.barrierDismissible},
                                {QStringLiteral("placement"), overlay.placement.name()},
                                {QStringLiteral("margin"), overlay.placement.margin}});
    return list;
}

void NavigationService::closeOverlay(int key, const QVariant &result) {
    auto it = std::find_if(m_overlays.begin(), m_overlays.end(), [key](const Overlay &o) { return o.key == key; });
    // Unknown or already closed keys are ignored, so a close reported twice finishes the result
    // once.
    if (it == m_overlays.end()) return;
    // The result is copied out, and the entry erased and announced, before finish(). Code resumed
    // by the result therefore sees the updated list and can open another popup without
    // invalidating the iterator.
    auto pending = it->pending;
    m_overlays.erase(it);
    emit overlaysChanged();
    pending->finish(result);
}

void NavigationService::closeTopOverlay(const QVariant &result) {
    if (!m_overlays.empty()) closeOverlay(m_overlays.back().key, result);
}

void NavigationService::attachOverlayHost() { ++m_overlayHosts; }

void NavigationService::detachOverlayHost() {
    // Hosts are counted; only the last detach clears the popups, and a detach at zero does
    // nothing.
    if (m_overlayHosts == 0 || --m_overlayHosts > 0) return;
    // The list is emptied and announced before the results are finished with null, so resumed
    // callers already see no popups.
    auto closing = std::exchange(m_overlays, {});
    if (!closing.empty()) emit overlaysChanged();
    for (auto &overlay : closing) overlay.pending->finish({});
}
