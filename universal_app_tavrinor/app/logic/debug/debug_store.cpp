/*
 * Connects the developer settings held by DebugService to QML and runs the two debug sheets.
 * DebugStore forwards the service's change signals. It passes each settings write through
 * recordSaving, so a failure ends up in saveError and saveFailed. While the log sheet is open, it
 * polls a native log source on a timer into a list of lines. MockConnectionForm keeps text copies
 * of the five mock values, filled from the store when it is attached and after a reset. It checks
 * them before calling saveMockData and closes the sheet only when that task ends without throwing.
 */
#include "universal_app_tavrinor/app/logic/debug/debug_store.h"

#include "shared/log.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/platform/clipboard.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/vpn/proxy_vpn_core.h"

namespace {

// The timer gets this value after it passes through TimeScale::ms.
constexpr qint64 kPollIntervalMs = 2000;

}  // namespace

DebugStore::DebugStore(std::shared_ptr<DebugService> debugService, ServiceLocator &locator, QObject *parent)
    : QObject(parent), m_debugService(std::move(debugService)), m_locator(locator) {
    DebugService *service = m_debugService.get();
    // QML bindings on the store's properties re-read when the service's values change;
    // serverFlavorChanged is not forwarded because the store exposes no flavor.
    connect(service, &DebugService::isEnabledChanged, this, &DebugStore::isEnabledChanged);
    connect(service, &DebugService::isSingBoxLogsEnabledChanged, this, &DebugStore::isSingBoxLogsEnabledChanged);
    connect(service, &DebugService::useMockEndpointChanged, this, &DebugStore::useMockEndpointChanged);
    connect(service, &DebugService::mockDataChanged, this, &DebugStore::mockDataChanged);
}

DebugStore::~DebugStore() = default;

// QML singleton factory: hands out the instance the application root holds instead of building one
// per call.
DebugStore *DebugStore::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).debugStore(); }

std::shared_ptr<NavigationService> DebugStore::navigation() const {
    // Callers must handle the null result; each method below checks it before showing anything.
    if (m_locator.isRegistered<NavigationService>()) return m_locator.get<NavigationService>();
    Log::w(QStringLiteral("No navigation service: nothing is shown"), QStringLiteral("navigation"));
    return nullptr;
}

// The debug tools speak English only, so any catalogue serves; the run's when
// there is one.
const AppLocalizations &DebugStore::texts() const {
    if (m_locator.isRegistered<LocalizationService>()) return m_locator.get<LocalizationService>()->current();
    return localizationsOf(LocaleEnum::en);
}

void DebugStore::attachVpnCore(QObject *vpnCore) {
    // The guard keeps the lambda from calling a destroyed core; after that the source yields empty
    // text, which fetchLogs splits into no lines, so the shown logs are cleared.
    QPointer<ProxyVpnCore> core = qobject_cast<ProxyVpnCore *>(vpnCore);
    if (!core) return;
    setNativeLog([core] { return core ? core->getNativeLog() : QString(); });
}

void DebugStore::setNativeLog(NativeLog nativeLog) { m_nativeLog = std::move(nativeLog); }

// recordSaving catches the failure, so the spawned task never throws.
void DebugStore::updateIsEnabled(bool value) { spawn(recordSaving(m_debugService->updateIsEnabled(value))); }

// Not passed through recordSaving, so this switch never sets or clears saveError.
void DebugStore::updateSingBoxLogsEnabled(bool value) { spawn(m_debugService->updateSingBoxLogsEnabled(value)); }

QCoro::Task<void> DebugStore::saveMockData(QString ip, std::optional<qint64> portHttp, std::optional<qint64> portSocks5,
                                           QString username, QString password) {
    auto saving = recordSaving(
        m_debugService->updateMockData(std::move(ip), portHttp, portSocks5, std::move(username), std::move(password)));
    // recordSaving has already set saveError; rethrowing also lets saveNow see the failure and
    // keep its sheet open.
    if (const Saved saved = co_await std::move(saving); saved.error) std::rethrow_exception(saved.error);
}

QCoro::Task<void> DebugStore::resetMockToDefaults() {
    auto saving = recordSaving(m_debugService->resetMockToDefaults());
    if (const Saved saved = co_await std::move(saving); saved.error) std::rethrow_exception(saved.error);
}

void DebugStore::toggleUseMock() { spawn(recordSaving(m_debugService->updateUseMockEndpoint(!useMockEndpoint()))); }

QCoro::Task<DebugStore::Saved> DebugStore::recordSaving(QCoro::Task<void> saving) {
    // The store may be destroyed while the write is awaited; the error is then still returned but
    // nothing is recorded on it.
    QPointer<DebugStore> self(this);
    std::exception_ptr error;
    QString message;
    try {
        co_await std::move(saving);
    } catch (...) {
        error = std::current_exception();
        // The message is taken inside the catch block, where the current exception is available.
        message = UncaughtErrors::describeCurrentException();
    }
    // A successful write passes an empty message, which clears an earlier error: a failure with
    // message "X" followed by a success leaves saveError empty and emits saveErrorChanged twice.
    if (self) self->setSaveError(message);
    co_return Saved{error};
}

void DebugStore::setSaveError(const QString &message) {
    if (!message.isEmpty()) Log::w(QStringLiteral("Developer settings: ") + message, QStringLiteral("debug"));
    // Two identical failures in a row give one saveErrorChanged but two saveFailed, so every
    // failure is announced.
    if (message != m_saveError) {
        m_saveError = message;
        emit saveErrorChanged();
    }
    if (!message.isEmpty()) emit saveFailed(message);
}

void DebugStore::startLogPolling() {
    // Calling it while already polling replaces the timer; isPollingChanged fires only when
    // polling was off before.
    const bool wasPolling = isPolling();
    delete m_pollTimer;
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(int(TimeScale::ms(kPollIntervalMs)));
    connect(m_pollTimer, &QTimer::timeout, this, &DebugStore::fetchLogs);
    // Fetching at once shows lines without waiting for the first interval.
    fetchLogs();
    m_pollTimer->start();
    if (!wasPolling) emit isPollingChanged();
}

void DebugStore::stopLogPolling() {
    // Nothing to stop, so no spurious isPollingChanged.
    if (!m_pollTimer) return;
    delete m_pollTimer;
    m_pollTimer = nullptr;
    emit isPollingChanged();
}

void DebugStore::fetchLogs() {
    // With no source attached, the last lines stay as they are.
    if (!m_nativeLog) return;
    const QStringList lines = m_nativeLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Unchanged text emits nothing, so QML does not rebuild the list on every poll.
    if (lines == m_logs) return;
    m_logs = lines;
    emit logsChanged();
}

void DebugStore::clearLogs() {
    if (m_logs.isEmpty()) return;
    m_logs.clear();
    emit logsChanged();
}

void DebugStore::openLogPanel() {
    // Polling starts before the sheet is shown and is undone at once when there is no navigation,
    // so no timer runs without a sheet. The close callback stops it, with the guard covering a
    // store destroyed first.
    startLogPolling();
    const auto navigation = this->navigation();
    if (!navigation) {
        stopLogPolling();
        return;
    }
    QPointer<DebugStore> self(this);
    navigation->showBottomSheet(QStringLiteral("DebugLogPanel"), {}, [self] {
        if (self) self->stopLogPolling();
    });
}

void DebugStore::openMockPanel() {
    if (const auto navigation = this->navigation()) navigation->showBottomSheet(QStringLiteral("MockConnectionPanel"));
}

void DebugStore::copyLogs() {
    const auto navigation = this->navigation();
    if (navigation) navigation->closeTopOverlay();
    // Stopping the polling does not clear m_logs, so the copied text is the lines fetched last.
    m_locator.get<Clipboard>()->setText(logsText());
    if (navigation) navigation->showSnackBar(texts().debugLogsCopied());
}

void MockConnectionForm::setStore(DebugStore *store) {
    // Setting the same store again does nothing, so typed values are not overwritten by fill.
    if (m_store == store) return;
    m_store = store;
    emit storeChanged();
    fill();
}

QStringList MockConnectionForm::invalidNames(const QString &ip, const QString &portHttp, const QString &portSocks5,
                                             const QString &username, const QString &password) {
    const auto invalidPort = [](const QString &text) {
        bool ok = false;
        // Text is trimmed first. " 8080 " passes, while "", "abc", "0" and "65536" are invalid.
        const qint64 port = text.trimmed().toLongLong(&ok);
        return !ok || port < 1 || port > 65535;
    };
    QStringList names;
    // The IP is checked only for being non-empty, not for its format.
    if (ip.trimmed().isEmpty()) names << QStringLiteral("ip");
    if (invalidPort(portHttp)) names << QStringLiteral("port_http");
    if (invalidPort(portSocks5)) names << QStringLiteral("port_socks5");
    if (username.trimmed().isEmpty()) names << QStringLiteral("username");
    if (password.trimmed().isEmpty()) names << QStringLiteral("password");
    return names;
}

void MockConnectionForm::fill() {
    if (!m_store) return;
    m_ip = m_store->mockIp();
    // The fields hold ports as decimal text, so the QML fields edit strings.
    m_portHttp = QString::number(m_store->mockPortHttp());
    m_portSocks5 = QString::number(m_store->mockPortSocks5());
    m_username = m_store->mockUsername();
    m_password = m_store->mockPassword();
    emit fieldsChanged();
}

void MockConnectionForm::save() { spawn(saveNow()); }

void MockConnectionForm::reset() { spawn(resetNow()); }

void MockConnectionForm::toggleUseMock() {
    if (m_store) m_store->toggleUseMock();
}

QCoro::Task<void> MockConnectionForm::saveNow() {
    if (!m_store) co_return;
    const QStringList invalid = invalidNames(m_ip, m_portHttp, m_portSocks5, m_username, m_password);
    if (!invalid.isEmpty()) {
        // Nothing is stored; the message lists the invalid names joined by ", ", for example "ip,
        // port_http".
        emit invalidValues(m_store->texts().debugMockInvalid(invalid.join(QStringLiteral(", "))));
        co_return;
    }
    QPointer<MockConnectionForm> self(this);
    auto saving =
        m_store->saveMockData(m_ip.trimmed(), m_portHttp.trimmed().toLongLong(), m_portSocks5.trimmed().toLongLong(),
                              m_username.trimmed(), m_password.trimmed());
    try {
        co_await std::move(saving);
    } catch (...) {
        co_return;  // the store tells why (saveFailed); the sheet keeps the typed values
    }
    // Either the form or the store may be gone after the await.
    if (!self || !m_store) co_return;
    if (const auto navigation = m_store->navigation()) {
        navigation->closeTopOverlay();
        navigation->showSnackBar(m_store->texts().debugMockSaved());
    }
}

QCoro::Task<void> MockConnectionForm::resetNow() {
    if (!m_store) co_return;
    QPointer<MockConnectionForm> self(this);
    auto resetting = m_store->resetMockToDefaults();
    try {
        co_await std::move(resetting);
    } catch (...) {  // the store tells why (saveFailed); the values are the defaults for this run
    }
    // The form is refilled whatever the outcome, so the fields show the store's current values.
    if (self) fill();
}
