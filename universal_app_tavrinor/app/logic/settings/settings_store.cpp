/*
 * Backs the settings screens. Most of its state mirrors SettingsService, the session and the debug
 * flag through bindings set up in the constructor; the rest is this store's own loading flags,
 * selections and search lists. QML calls the start* wrappers, which spawn coroutines that call the
 * services. Every coroutine keeps a QPointer to the store and copies the service pointers it needs
 * before awaiting, because a sign-out's navigation can destroy the store mid-await; after each
 * await, store members are written only while that pointer is live. disposeControllers takes the
 * bindings off, freezing the mirrored values.
 */
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"

#include <QCoreApplication>
#include <QPointer>
#include <chrono>

#include "shared/log.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "shared/text_form.h"
#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/debug/debug_service.h"
#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/notifications/notification_service.h"
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/settings/check_rules.h"
#include "universal_app_tavrinor/app/logic/tickets/tickets_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/router.h"

#include <QCoroTimer>

namespace {

const QString kSettingsStoreTag = QStringLiteral("SettingsStore");

// The account screen answers a password change this long after the backend.
constexpr std::chrono::milliseconds kPasswordAnswerDelay{2000};
// Adding an access IP or a tag shows itself busy this long before it sends.
constexpr std::chrono::milliseconds kCreateDelay{1000};
// A deleted tag stays on screen this long after the request.
constexpr std::chrono::milliseconds kDeleteTagDelay{1000};

// Roles for the access-IP search list. Each role pairs a name with a reader that turns one
// AccessIpModel row into a QVariant.
QList<ListModel<AccessIpModel>::Role> searchAccessIpRoles() {
    return {{"accessIpId", [](const AccessIpModel &a) { return QVariant(a.id); }},
            {"name", [](const AccessIpModel &a) { return QVariant(a.name); }},
            {"value", [](const AccessIpModel &a) { return QVariant(a.value); }}};
}

// Tag search roles. The color role exposes the color from the enum's payload, not the enum's
// number.
QList<ListModel<TagsModel>::Role> searchTagRoles() {
    return {{"tagId", [](const TagsModel &t) { return QVariant(t.id); }},
            {"value", [](const TagsModel &t) { return QVariant(t.value); }},
            {"color", [](const TagsModel &t) { return QVariant(payload(t.color).color); }}};
}

// Maps an int from QML to an enum member only when it lies in the member list. With five members,
// -1 or 5 gives nullopt, and callers then do nothing. E(index) relies on the members being
// numbered from 0 in the order appEnumValues lists them.
template <typename E>
std::optional<E> memberAt(int index) {
    if (index < 0 || index >= appEnumValues<E>().size()) return std::nullopt;
    return E(index);
}

}  // namespace

// Roles for the proxy-check results. Latency is exposed both as whole milliseconds and as
// CheckRules' text, and the enums are exposed as ints.
QList<ListModel<ProxyCheckResultModel>::Role> SettingsStore::checkProxyRoles() {
    return {
        {"host", [](const ProxyCheckResultModel &r) { return QVariant(r.host); }},
        {"port", [](const ProxyCheckResultModel &r) { return QVariant(r.port); }},
        {"valid", [](const ProxyCheckResultModel &r) { return QVariant(r.valid); }},
        {"latencyMs",
         [](const ProxyCheckResultModel &r) {
             // If latency is held in a finer unit, duration_cast drops the remainder, so 1234567
             // µs becomes 1234.
             return QVariant(qint64(std::chrono::duration_cast<std::chrono::milliseconds>(r.latency).count()));
         }},
        {"checkTime", [](const ProxyCheckResultModel &r) { return QVariant(CheckRules::checkTimeText(r.latency)); }},
        {"anonymity", [](const ProxyCheckResultModel &r) { return QVariant(int(r.anonymity)); }},
        {"protocol", [](const ProxyCheckResultModel &r) { return QVariant(int(r.protocol)); }},
        {"protocolChip",
         [](const ProxyCheckResultModel &r) { return QVariant(CheckRules::protocolChip(r.protocol)); }}};
}

// Roles for the speed-test results, built in two parts.
QList<ListModel<CheckResultSpeedModel>::Role> SettingsStore::checkSpeedRoles() {
    // The measured proxy's row roles first, so that the bought proxies' row
    // shows it; then the figures, their ratings and their bars.
    QList<ListModel<CheckResultSpeedModel>::Role> roles;
    // Each proxy role's reader is copied into a lambda that applies it to r.proxy, so a speed row
    // answers the same role names as a ProxyModel row.
    for (const ListModel<ProxyModel>::Role &role : ProxyService::remoteProxyRoles())
        roles.append({role.name, [read = role.read](const CheckResultSpeedModel &r) { return read(r.proxy); }});
    using R = const CheckResultSpeedModel &;
    // The figure roles follow. The ratings are exposed as ints, and the measured flags, texts and
    // fills come from CheckRules.
    roles.append({
        {"ping", [](R r) { return QVariant(r.ping); }},
        {"download", [](R r) { return QVariant(r.download); }},
        {"upload", [](R r) { return QVariant(r.upload); }},
        {"pingMeasured", [](R r) { return QVariant(CheckRules::isPingMeasured(r.ping)); }},
        {"downloadMeasured", [](R r) { return QVariant(CheckRules::isSpeedMeasured(r.download)); }},
        {"uploadMeasured", [](R r) { return QVariant(CheckRules::isSpeedMeasured(r.upload)); }},
        {"pingText", [](R r) { return QVariant(CheckRules::pingText(r.ping)); }},
        {"downloadText", [](R r) { return QVariant(CheckRules::speedText(r.download)); }},
        {"uploadText", [](R r) { return QVariant(CheckRules::speedText(r.upload)); }},
        {"pingRating", [](R r) { return QVariant(int(CheckRules::ratePing(r.ping))); }},
        {"downloadRating", [](R r) { return QVariant(int(CheckRules::rateDownload(r.download))); }},
        {"uploadRating", [](R r) { return QVariant(int(CheckRules::rateUpload(r.upload))); }},
        {"pingFill", [](R r) { return QVariant(CheckRules::pingFill(r.ping)); }},
        {"downloadFill", [](R r) { return QVariant(CheckRules::speedFill(r.download)); }},
        {"uploadFill", [](R r) { return QVariant(CheckRules::speedFill(r.upload)); }},
    });
    return roles;
}

// Gathers the store's dependencies from the locator. billingHook stays null when billing is not
// available; the constructor turns that into m_billingAvailable, and signOut uses it to skip the
// billing reset.
SettingsStore::Services SettingsStore::Services::from(ServiceLocator &locator) {
    Services services;
    services.mainService = locator.get<MainService>();
    services.settingsService = locator.get<SettingsService>();
    services.proxyService = locator.get<ProxyService>();
    services.sessionService = locator.get<SessionService>();
    const std::shared_ptr<DebugService> debug = locator.get<DebugService>();
    // The closure holds the DebugService pointer and reads the flag each time it is called.
    // Because the call happens inside the visible-blocks binding, reading the bindable there makes
    // that binding follow the debug flag.
    services.isDeveloperEnabled = [debug] { return debug->bindableIsEnabled().value(); };
    services.notificationService = locator.get<NotificationService>();
    services.ordersService = locator.get<OrdersService>();
    services.ticketsService = locator.get<TicketsService>();
    if (isBillingAvailable(locator)) services.billingHook = locator.get<BillingHook>();
    return services;
}

// m_billingAvailable reads m_services (already filled by the line above), not the moved-from
// parameter.
SettingsStore::SettingsStore(Services services, QObject *parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_billingAvailable(m_services.billingHook != nullptr),
      m_searchAccessips(searchAccessIpRoles()),
      m_searchTags(searchTagRoles()),
      m_checkResultProxyList(checkProxyRoles()),
      m_checkResultSpeedList(checkSpeedRoles()) {
    // Fills m_version; the coroutine finishes without waiting.
    spawn(getVersion());

    // Raw pointers are enough inside the bindings, because m_services holds the shared pointers
    // for the store's whole life.
    SettingsService *settings = m_services.settingsService.get();
    SessionService *session = m_services.sessionService.get();
    // Each mirror is a binding on the service's bindable, so it follows the service's value
    // without any signal connection.
    m_isInitUser.setBinding([settings] { return settings->bindableIsInitUser().value(); });
    m_user.setBinding([settings] { return settings->bindableUser().value(); });
    m_typeProxy.setBinding([settings] { return settings->bindableTypeProxy().value(); });
    // Shows the push switch as on only when the service flag and the system permission are both
    // true. A flag of true with permission false shows false.
    m_flagPushNotification.setBinding(
        [this, settings] { return settings->bindableFlagPushNotification().value() && m_systemNotificationsEnabled; });
    m_isMoreAccessip.setBinding([settings] { return settings->bindableIsMoreAccessip().value(); });
    m_isMoreTags.setBinding([settings] { return settings->bindableIsMoreTags().value(); });

    // Guest means the session state is exactly guest.
    m_isGuest.setBinding([session] { return session->bindableSessionState().value() == SessionState::guest; });
    m_visibleVerticalBlocks.setBinding([this] {
        // A Services without the developer callback counts as not in developer mode.
        const bool developer = m_services.isDeveloperEnabled && m_services.isDeveloperEnabled();
        return visibleBlocksFor(m_isGuest.value(), developer, m_billingAvailable);
    });

    // Asks the system for the notification permission once, when the store is built.
    spawn(syncNotificationPermission());
}

SettingsStore::~SettingsStore() = default;

// Uses the wording captured in this object when there is one; otherwise the localization that is
// current at the time of the call.
const AppLocalizations &SettingsStore::Wording::texts() const {
    return m_texts ? *m_texts : serviceLocator().get<LocalizationService>()->current();
}

// -1 stands for no selection, so QML gets a plain int.
int SettingsStore::selectedPersonalBlockIndex() const {
    const OptionalPersonal entry = selectedPersonalBlock();
    return entry ? int(*entry) : -1;
}

// Wraps each block in a QVariant for QML.
QVariantList SettingsStore::visibleVerticalBlockValues() const {
    QVariantList values;
    for (SettingsBloks block : visibleVerticalBlocks()) values.append(QVariant::fromValue(block));
    return values;
}

// -1 when no color is chosen.
int SettingsStore::tagColorSelectedIndex() const {
    const OptionalColor color = tagColorSelected();
    return color ? int(*color) : -1;
}

// ---- blocks

QList<SettingsBloks> SettingsStore::visibleBlocksFor(bool isGuest, bool isDeveloperEnabled, bool billingAvailable) {
    // Walks the blocks in enum order, so the result keeps that order.
    QList<SettingsBloks> blocks;
    for (SettingsBloks block : appEnumValues<SettingsBloks>()) {
        const SettingsBloksPayload &row = payload(block);
        // Blocks whose payload is not listed are dropped. Billing-only blocks are dropped when
        // billing is not available.
        if (!row.listed || (row.billingOnly && !billingAvailable)) continue;
        // The logs block needs developer mode, guest or not.
        if (block == SettingsBloks::logs && !isDeveloperEnabled) continue;
        // A guest keeps only faq, language and logs. For example, a guest without developer mode
        // gets faq and language (if their payloads list them), then login and morePossibilities.
        if (isGuest && block != SettingsBloks::faq && block != SettingsBloks::language && block != SettingsBloks::logs)
            continue;
        blocks.append(block);
    }
    // The two guest-only entries always come last.
    if (isGuest) blocks << SettingsBloks::login << SettingsBloks::morePossibilities;
    return blocks;
}

void SettingsStore::selectDefaultSettingsBlock() {
    const QList<SettingsBloks> blocks = visibleVerticalBlocks();
    // A guest starts on the first visible block. Anyone else, or a guest with an empty list, gets
    // partnerProgram, which is not checked against the visible list.
    m_selectedBlock = isGuest() && !blocks.isEmpty() ? blocks.first() : SettingsBloks::partnerProgram;
}

void SettingsStore::selectDefaultPersonalBlock() { m_selectedPersonalBlock = PersonalDesktopSettings::operations; }

// After this, selectedPersonalBlockIndex returns -1.
void SettingsStore::clearSelectedPersonalBlock() { m_selectedPersonalBlock = std::nullopt; }

// With checkProxy's route "/a" and resultCheckProxy's route "/b", "/b" becomes "/a/b"; every other
// route is returned unchanged.
QString SettingsStore::createPath(const QString &route) {
    // The result pages exist only under their tool's page.
    if (route == payload(SettingsBloks::resultCheckProxy).route)
        return payload(SettingsBloks::checkProxy).route + route;
    if (route == payload(SettingsBloks::resultCheckSpeed).route)
        return payload(SettingsBloks::checkSpeed).route + route;
    return route;
}

void SettingsStore::openSelectedBlocks(SettingsBloks block) {
    // The selection is recorded even when there is no navigation to carry it out.
    m_selectedBlock = block;
    const std::shared_ptr<NavigationService> navigation = appNavigation();
    if (block == SettingsBloks::login) {
        // Login replaces the current page instead of stacking on it.
        if (navigation) navigation->pushReplacement(QStringLiteral("/login"));
        return;
    }
    const QString route = payload(block).route;
    // morePossibilities' route is used as it is; every other route goes through createPath.
    const QString target = block == SettingsBloks::morePossibilities ? route : createPath(route);
    // A target that starts with "http" opens outside the app, and nothing is pushed.
    if (target.startsWith(QLatin1String("http"))) {
        m_services.mainService->openExternalUrl(target);
        return;
    }
    // Only the proxy-check result page gets withState set to true.
    const QVariantMap extra =
        block == SettingsBloks::resultCheckProxy ? QVariantMap{{QStringLiteral("withState"), true}} : QVariantMap{};
    if (navigation) navigation->push(target, extra);
}

void SettingsStore::openSelectedBlocks(int block) {
    // An out-of-range int from QML is ignored.
    if (const auto member = memberAt<SettingsBloks>(block)) openSelectedBlocks(*member);
}

// Only operations and account lead to a page. Other entries only record the selection.
void SettingsStore::openSelectedPersonalBlocks(PersonalDesktopSettings entry) {
    m_selectedPersonalBlock = entry;
    QString route;
    if (entry == PersonalDesktopSettings::operations) route = QStringLiteral("/operations");
    if (entry == PersonalDesktopSettings::account) route = QStringLiteral("/account");
    if (route.isEmpty()) return;  // the personal screen confirms these itself
    if (const auto navigation = appNavigation()) navigation->push(createPath(route));
}

void SettingsStore::openSelectedPersonalBlocks(int entry) {
    // An out-of-range int from QML is ignored.
    if (const auto member = memberAt<PersonalDesktopSettings>(entry)) openSelectedPersonalBlocks(*member);
}

// Opens the payment page on top of the operations list. From "/settings" this runs
// go("/operations") and then push("/operations/payment").
void SettingsStore::openTopUp() {
    clearSelectedPersonalBlock();
    const std::shared_ptr<NavigationService> navigation = appNavigation();
    if (!navigation) return;
    const QString operations = QStringLiteral("/operations");
    const QString payment = operations + QStringLiteral("/payment");
    const QString location = navigation->router().currentLocation();
    // Already on the payment page or below it (for example "/operations/payment/x"): nothing
    // happens. The '/' keeps "/operations/paymentx" from matching.
    if (location == payment || location.startsWith(payment + QLatin1Char('/'))) return;
    // The payment page exists only under a list of its own.
    if (location != operations) navigation->go(operations);
    navigation->push(payment);
}

// ---- account

QCoro::Task<void> SettingsStore::fetchUser() {
    // The coroutine can resume after the store is gone, so store members are touched only while
    // this pointer is live.
    QPointer<SettingsStore> self(this);
    // The local copy keeps the service alive across the await.
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    // The flag is cleared on both the normal path and the throwing path, and the exception is
    // rethrown after clearing.
    m_isLoadingUser = true;
    try {
        auto fetching = service->fetchUser();
        co_await std::move(fetching);
    } catch (...) {
        if (self) m_isLoadingUser = false;
        throw;
    }
    if (self) m_isLoadingUser = false;
}

QCoro::Task<void> SettingsStore::updatePassword(QString password, Wording texts) {
    // The answer is the user's whether or not the page is still shown, but
    // not after a sign-out (the store goes with the main shell): the sign-in
    // view shows nothing of the session it ended.
    QPointer<SettingsStore> self(this);
    // Copied before the await, for the same reason as in fetchUser.
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    auto updating = service->updatePassword(std::move(password));
    const Result<bool> result = co_await std::move(updating);
    // The delay also applies to a failure; TimeScale scales it.
    co_await QCoro::sleepFor(TimeScale::scaled(kPasswordAnswerDelay));
    // Checked only after both awaits, so a sign-out at any point during them silences the answer.
    if (!self) {
        Log::d(QStringLiteral("The password change was answered after the sign-out; nothing shown"),
               QStringLiteral("updateUser"));
        co_return;
    }
    // On success only a snack bar is shown; the call returns right after.
    if (result.isSuccess()) {
        Log::d(TextForm::value(result.value()), QStringLiteral("successe updateUser"));
        if (const auto navigation = appNavigation())
            navigation->showSnackBar(texts.texts().settingsPasswordUpdated(), SnackBarType::success, 3);
        co_return;
    }
    // The error is logged before handleFailure shows its message.
    Log::e(result.error()->toString(), QStringLiteral("error updateUser"));
    // The change-password page has emptied its fields: without a message a
    // refused change would look done.
    NetworkRequestHandler::handleFailure(result.error(), {}, true);
}

QCoro::Task<void> SettingsStore::deleteAccount() {
    // A second press while a deletion runs does nothing.
    if (isDeletingAccount()) co_return;
    QPointer<SettingsStore> self(this);
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    {
        // Both flags change within one PropertyUpdateGroup scope, which ends at the closing brace.
        const PropertyUpdateGroup together;
        m_isDeletingAccount = true;
        m_isAccountDeletionEmailSent = false;
    }
    // Stays false if the call throws.
    bool sent = false;
    try {
        auto deleting = service->deleteUser();
        sent = co_await std::move(deleting);
    } catch (...) {
        // On a throw only the busy flag is reset; the email-sent flag stays false from the start.
        if (self) m_isDeletingAccount = false;
        throw;
    }
    if (!self) co_return;
    const PropertyUpdateGroup together;
    m_isDeletingAccount = false;
    // True only when the service reports that the deletion mail was sent.
    m_isAccountDeletionEmailSent = sent;
}

QCoro::Task<void> SettingsStore::openEmailAfterAccountDeletion() {
    // Cleared first, so the mail prompt does not come back.
    m_isAccountDeletionEmailSent = false;
    // The mail program starts without an address. The main service reports
    // an opener that fails; the sign-out goes on either way.
    m_services.mainService->openExternalUrl(QStringLiteral("mailto:"));
    // Runs on a copy of the services, so the sign-out does not depend on the store surviving its
    // own navigation.
    auto signingOut = signOut(m_services);
    co_await std::move(signingOut);
}

QCoro::Task<void> SettingsStore::logOutRequest() {
    // A guest has no session to end, so the only step is leaving for sign-in.
    if (isGuest()) {
        leaveForSignIn();
        co_return;
    }
    // The rest runs on copies: the navigation at its end drops the store.
    const Services services = m_services;
    // Its result is not checked; the steps below run either way.
    auto loggingOut = services.settingsService->logout();
    co_await std::move(loggingOut);  // a failed local sign-out does not stop the sign-out
    // The session is marked unauthorized before the data is cleared and the app navigates away.
    auto unauthorizing = services.sessionService->setUnauthorized();
    co_await std::move(unauthorizing);
    auto signingOut = signOut(services);
    co_await std::move(signingOut);
}

// Skips the service's logout and setUnauthorized: it only clears data and leaves.
QCoro::Task<void> SettingsStore::logOut() { return signOut(m_services); }

// Without navigation nothing happens, and the snack bars are not cleared either.
void SettingsStore::leaveForSignIn() {
    const auto navigation = appNavigation();
    if (!navigation) return;
    // The snack bars live in the window's root, not in the main shell: what
    // the session said (a password updated, a proxy added) would otherwise
    // still show, or show next, over the sign-in view.
    navigation->snackBars()->clear();
    // go, not push, so nothing of the main shell stays behind the sign-in view.
    navigation->go(QStringLiteral("/login"));
}

QCoro::Task<void> SettingsStore::signOut(Services services) {
    // Each service clears its data before the navigation that drops the store.
    services.settingsService->clearData();
    services.proxyService->clearRemoteData();
    services.ordersService->clearData();
    // The service lives for the run: the next session must not list, open or
    // answer a ticket of this one.
    services.ticketsService->clearData();
    leaveForSignIn();
    // Without billing the sign-out ends here. Otherwise the billing reset runs after the
    // navigation has already happened.
    if (!services.billingHook) co_return;
    auto resetting = services.billingHook->resetServices();
    co_await std::move(resetting);
}

QCoro::Task<void> SettingsStore::changeProtocol(TypeProxyEnum type) {
    // The mirror follows the service, which puts the old value back itself.
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    auto changing = service->changeProtocol(type);
    co_await std::move(changing);
}

// A thin wrapper. The displayed value follows the service's flag, combined with the system
// permission.
QCoro::Task<void> SettingsStore::changeFlagPushNotification(bool value) {
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    auto changing = service->changeFlagPushNotification(value);
    co_await std::move(changing);
}

QCoro::Task<void> SettingsStore::syncNotificationPermission() {
    QPointer<SettingsStore> self(this);
    const std::shared_ptr<NotificationService> notifications = m_services.notificationService;
    // Without a notification service the permission keeps its starting value.
    if (!notifications) co_return;
    auto asking = notifications->areNotificationsEnabled();
    const std::optional<bool> enabled = co_await std::move(asking);
    // An unknown answer (nullopt) leaves the permission as it was.
    if (self && enabled) m_systemNotificationsEnabled = *enabled;
}

// Runs synchronously; the coroutine form only lets it go through spawn.
QCoro::Task<void> SettingsStore::getVersion() {
    m_version = QCoreApplication::applicationVersion();
    co_return;
}

// ---- access IPs and tags

QCoro::Task<void> SettingsStore::createEntry(QBindable<bool> loading, TextFieldState &field, QString entry,
                                             Wording texts, std::function<QCoro::Task<bool>()> create) {
    // A second press while one runs (its wait included) is no second entry.
    if (loading.value()) co_return;
    // loading and field point into the store, so each use after an await checks this pointer
    // first.
    QPointer<SettingsStore> self(this);
    // Writes through the bindable, which is stored in the coroutine frame, so the reference stays
    // valid while the coroutine runs.
    const auto setLoading = [&loading](bool on) { loading.setValue(on); };
    setLoading(true);
    // The busy state shows during this delay. If the store is gone afterwards, nothing is sent.
    co_await QCoro::sleepFor(TimeScale::scaled(kCreateDelay));
    if (!self) co_return;
    bool created = false;
    try {
        // The callback holds its own service copy and does not touch the store.
        auto creating = create();
        created = co_await std::move(creating);
    } catch (...) {
        if (self) setLoading(false);
        throw;
    }
    if (created) {
        // The snack bar goes through the app's navigation, so it shows even when the store is
        // gone; clearing the field needs the store.
        if (const auto navigation = appNavigation())
            navigation->showSnackBar(texts.texts().settingsEntryAdded(entry), SnackBarType::success, 3);
        if (self) field.clear();
    }
    // Reached whether or not the entry was created, so the button always comes back.
    if (self) setLoading(false);
}

// ip is copied into both the text argument and the lambda, so neither depends on the caller's
// string.
QCoro::Task<void> SettingsStore::createAccessIP(QString ip, Wording texts) {
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    return createEntry(isLoadingAddIPBindable(), m_ipController, ip, texts,
                       [service, ip] { return service->createAccessIP(ip); });
}

QCoro::Task<void> SettingsStore::createTeg(QString tag, TagsColor color, Wording texts) {
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    // Same flow as for access IPs, using the tag's own busy flag and field.
    return createEntry(isLoadingAddTagBindable(), m_tagController, tag, texts,
                       [service, tag, color] { return service->createTag(tag, color); });
}

// One set per kind of entry. The id stays in it through both the request and the wait after it.
QCoro::Task<void> SettingsStore::deleteEntry(QSet<qint64> &running, qint64 id,
                                             std::function<QCoro::Task<bool>()> remove,
                                             std::chrono::milliseconds waitAfter) {
    // A second tap on the same chip while its delete runs (its wait included)
    // is no second request for an entry that is going.
    if (running.contains(id)) co_return;
    QPointer<SettingsStore> self(this);
    running.insert(id);
    try {
        auto removing = remove();
        co_await std::move(removing);
        // Only a positive wait sleeps: access IPs pass 0 and tags pass kDeleteTagDelay.
        if (waitAfter.count() > 0) co_await QCoro::sleepFor(TimeScale::scaled(waitAfter));
    } catch (...) {
        // On a throw the id is freed before rethrowing, so a later tap can try again.
        if (self) running.remove(id);
        throw;
    }
    if (self) running.remove(id);
}

QCoro::Task<void> SettingsStore::deleteAccessIP(qint64 id) {
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    // No wait after the request.
    return deleteEntry(
        m_deletingAccessIps, id, [service, id] { return service->deleteAccessIP(id); }, std::chrono::milliseconds(0));
}

QCoro::Task<void> SettingsStore::deleteTeg(qint64 id) {
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    // The id stays locked for kDeleteTagDelay after the request.
    return deleteEntry(
        m_deletingTags, id, [service, id] { return service->deleteTag(id); }, kDeleteTagDelay);
}

QCoro::Task<void> SettingsStore::loadAccessips() {
    // Nothing to do when there are no more pages or a page is already loading.
    if (!isMoreAccessip() || isLoadingPaginationAccessip()) co_return;
    QPointer<SettingsStore> self(this);
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    m_isLoadingPaginationAccessip = true;
    try {
        // The default arguments request the next list page, appended after the rows already
        // loaded.
        auto fetching = service->fetchAccessIp();
        co_await std::move(fetching);
    } catch (...) {
        if (self) m_isLoadingPaginationAccessip = false;
        throw;
    }
    if (self) m_isLoadingPaginationAccessip = false;
}

QCoro::Task<void> SettingsStore::loadTags() {
    // Same rules as loadAccessips, applied to tags.
    if (!isMoreTags() || isLoadingPaginationTags()) co_return;
    QPointer<SettingsStore> self(this);
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    m_isLoadingPaginationTags = true;
    try {
        auto fetching = service->fetchTags();
        co_await std::move(fetching);
    } catch (...) {
        if (self) m_isLoadingPaginationTags = false;
        throw;
    }
    if (self) m_isLoadingPaginationTags = false;
}

// Unlike loadTags, this skips the has-more check and sets its own loading flag.
QCoro::Task<void> SettingsStore::fetchTags() {
    QPointer<SettingsStore> self(this);
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    m_isLoadingTags = true;
    try {
        auto fetching = service->fetchTags();
        co_await std::move(fetching);
    } catch (...) {
        if (self) m_isLoadingTags = false;
        throw;
    }
    if (self) m_isLoadingTags = false;
}

// Only the latest search lands: an answer to an older text (the emptied
// field's copy of the list included) is dropped.
QCoro::Task<void> SettingsStore::setSearchAccessip(QString text) {
    // The counter is bumped before anything else, so an empty text also cancels searches still in
    // flight. "10." takes generation 4; emptying the field makes it 5, and when the answer for
    // "10." arrives, 4 ≠ 5 and it is dropped.
    const qint64 search = ++m_searchAccessipGeneration;
    if (text.isEmpty()) {
        // An empty search shows a copy of the rows loaded so far.
        m_searchAccessips.setItems(accessIpList().items());
        co_return;
    }
    QPointer<SettingsStore> self(this);
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    // forList false makes this a search only: the service stores nothing.
    auto searching = service->fetchAccessIp(false, false, text);
    const QList<AccessIpModel> found = co_await std::move(searching);
    // The generation is read through self only after self has been checked.
    if (self && search == self->m_searchAccessipGeneration) m_searchAccessips.setItems(found);
}

QCoro::Task<void> SettingsStore::setSearchTags(QString text) {
    // Same generation rule as the access-IP search.
    const qint64 search = ++m_searchTagsGeneration;
    if (text.isEmpty()) {
        m_searchTags.setItems(tagsList().items());
        co_return;
    }
    QPointer<SettingsStore> self(this);
    const std::shared_ptr<SettingsService> service = m_services.settingsService;
    auto searching = service->fetchTags(false, false, text);
    const QList<TagsModel> found = co_await std::move(searching);
    if (self && search == self->m_searchTagsGeneration) m_searchTags.setItems(found);
}

void SettingsStore::selectedColor(TagsColor color) { m_tagColorSelected = color; }

// An out-of-range int from QML is ignored.
void SettingsStore::selectedColor(int color) {
    if (color < 0 || color >= enumValues<TagsColor>().size()) return;
    selectedColor(TagsColor(color));
}

// ---- proxy check and speed test

QCoro::Task<void> SettingsStore::checkProxy(QList<CheckProxyModel> proxies) {
    QPointer<SettingsStore> self(this);
    const std::shared_ptr<ProxyService> service = m_services.proxyService;
    m_isLoadingCheckProxy = true;
    QList<ProxyCheckResultModel> results;
    try {
        auto checking = service->checkProxy(std::move(proxies));
        results = co_await std::move(checking);
    } catch (...) {
        if (self) m_isLoadingCheckProxy = false;
        throw;
    }
    // On success the results are set and then the flag is cleared. After a throw the list keeps
    // its old results.
    if (!self) co_return;
    m_checkResultProxyList.setItems(results);
    m_isLoadingCheckProxy = false;
}

QCoro::Task<void> SettingsStore::checkSpeed(QList<ProxyModel> proxies) {
    QPointer<SettingsStore> self(this);
    const std::shared_ptr<ProxyService> service = m_services.proxyService;
    m_isLoadingCheckSpeed = true;
    QList<CheckResultSpeedModel> results;
    try {
        // The test uses the protocol currently mirrored from the service.
        auto checking = service->checkSpeed(std::move(proxies), typeProxy());
        results = co_await std::move(checking);
    } catch (...) {
        if (self) m_isLoadingCheckSpeed = false;
        throw;
    }
    // Results land only while the store is live.
    if (!self) co_return;
    m_checkResultSpeedList.setItems(results);
    m_isLoadingCheckSpeed = false;
}

// ---- from QML

void SettingsStore::startFetchUser() { spawn(fetchUser()); }
// The wording is taken with Wording::current() when QML calls, before any of the coroutine's
// waits.
void SettingsStore::startUpdatePassword(const QString &password) {
    spawn(updatePassword(password, Wording::current()));
}
void SettingsStore::startDeleteAccount() { spawn(deleteAccount()); }
void SettingsStore::startOpenEmailAfterAccountDeletion() { spawn(openEmailAfterAccountDeletion()); }
void SettingsStore::startLogOutRequest() { spawn(logOutRequest()); }
void SettingsStore::startChangeProtocol(int type) {
    // An out-of-range int from QML starts nothing.
    if (type < 0 || type >= enumValues<TypeProxyEnum>().size()) return;
    spawn(changeProtocol(TypeProxyEnum(type)));
}
void SettingsStore::startChangeFlagPushNotification(bool value) { spawn(changeFlagPushNotification(value)); }
void SettingsStore::startCreateAccessIP(const QString &ip) { spawn(createAccessIP(ip, Wording::current())); }
void SettingsStore::startCreateTeg(const QString &tag, int color) {
    // An out-of-range color starts nothing.
    if (color < 0 || color >= enumValues<TagsColor>().size()) return;
    spawn(createTeg(tag, TagsColor(color), Wording::current()));
}
void SettingsStore::startDeleteAccessIP(qint64 id) { spawn(deleteAccessIP(id)); }
void SettingsStore::startDeleteTeg(qint64 id) { spawn(deleteTeg(id)); }
void SettingsStore::startLoadAccessips() { spawn(loadAccessips()); }
void SettingsStore::startLoadTags() { spawn(loadTags()); }
void SettingsStore::startFetchTags() { spawn(fetchTags()); }
void SettingsStore::startSetSearchAccessip(const QString &text) { spawn(setSearchAccessip(text)); }
void SettingsStore::startSetSearchTags(const QString &text) { spawn(setSearchTags(text)); }

// Runs only once. Taking the bindings freezes every mirror at its last value and stops it
// following the services and the session; the push-switch binding, which captures this, goes too.
void SettingsStore::disposeControllers() {
    if (m_disposed) return;
    m_disposed = true;
    m_isInitUser.takeBinding();
    m_user.takeBinding();
    m_typeProxy.takeBinding();
    m_flagPushNotification.takeBinding();
    m_isMoreAccessip.takeBinding();
    m_isMoreTags.takeBinding();
    m_isGuest.takeBinding();
    m_visibleVerticalBlocks.takeBinding();
}
