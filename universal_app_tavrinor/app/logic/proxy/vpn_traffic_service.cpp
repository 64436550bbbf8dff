/*
 * Counts the bytes downloaded through each own proxy by turning the engine's running totals into
 * per-key growth, kept in m_downloadedByKey and stored together with a checkpoint of the last
 * engine total. initializeNow loads the stored counts and checkpoint once and connects onTraffic
 * to the source. startTracking and switchProxy then set m_activeKey and the m_lastTotal baseline,
 * and applySnapshot adds each report's growth beyond that baseline. flushNow takes a last reading
 * and persistActive writes the key's total with the checkpoint. Only keys that
 * ProxyTrafficKey::isLocal accepts are loaded or tracked; any other key ends tracking.
 */
#include "universal_app_tavrinor/app/logic/proxy/vpn_traffic_service.h"

#include <optional>

#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"

// Every coroutine below holds a QPointer to the service and ends at its next
// resumption when the service is gone. The public operations take the
// chain's turn first and hold it to their end; the *Now steps run inside a
// turn and never take one themselves.

VpnTrafficService::UseCases VpnTrafficService::UseCases::from(ServiceLocator &locator) {
    return {locator.get<FetchProxyTrafficUseCase>(), locator.get<FetchProxyTrafficCheckpointUseCase>(),
            locator.get<SaveProxyTrafficUseCase>(), locator.get<ClearProxyTrafficCheckpointUseCase>()};
}

VpnTrafficService::VpnTrafficService(UseCases useCases, QObject *parent)
    : QObject(parent), m_useCases(std::move(useCases)) {}

VpnTrafficService::~VpnTrafficService() = default;

QCoro::Task<void> VpnTrafficService::initialize(VpnTrafficSource *facade) {
    const Self self(this);
    const Facade source(facade);
    OperationChain::Turn turn(m_chain);
    co_await turn.wait();
    if (!self) co_return;
    auto initialising = initializeNow(source);
    co_await std::move(initialising);
}

QCoro::Task<void> VpnTrafficService::initializeNow(Facade facade) {
    const Self self(this);
    // Loading runs once, because m_loaded is set only after both reads. A service that went away,
    // or a read that threw, leaves m_loaded false, so the next call reads again.
    if (!m_loaded) {
        const auto fetchCounts = m_useCases.fetchProxyTraffic;
        auto reading = fetchCounts->execute();
        const QList<ProxyTrafficModel> rows = co_await std::move(reading);
        if (!self) co_return;
        const auto fetchCheckpoint = m_useCases.fetchProxyTrafficCheckpoint;
        auto readingCheckpoint = fetchCheckpoint->execute();
        const std::optional<ProxyTrafficCheckpointModel> stored = co_await std::move(readingCheckpoint);
        if (!self) co_return;
        {
            PropertyUpdateGroup group;
            TrafficByKey counts = m_downloadedByKey.value();
            for (const ProxyTrafficModel &row : rows)
                if (ProxyTrafficKey::isLocal(row.trafficKey)) counts.insert(row.trafficKey, row.downloadedBytes);
            m_downloadedByKey = counts;
        }
        // A stored own-proxy checkpoint is kept so startTracking can resume from it. A checkpoint
        // under any other key is cleared from storage.
        if (stored && ProxyTrafficKey::isLocal(stored->trafficKey)) {
            m_checkpoint = stored;
        } else if (stored) {
            const auto clear = m_useCases.clearProxyTrafficCheckpoint;
            auto clearing = clear->execute();
            co_await std::move(clearing);
            if (!self) co_return;
        }
        m_loaded = true;
    }
    // Without a source, only the stored data is loaded.
    if (!facade) co_return;
    auto initialising = facade->initialize();
    co_await std::move(initialising);
    if (!self || !facade) co_return;
    // The connection is made only once; later calls keep it.
    if (!m_subscription)
        m_subscription = connect(facade, &VpnTrafficSource::trafficStatsChanged, this, &VpnTrafficService::onTraffic);
}

// The engine's totals for the proxy about to be tracked; nothing when the service
// went away or the proxy is not an own proxy (then nothing is tracked any more).
QCoro::Task<std::optional<VpnTrafficStats>> VpnTrafficService::readStatsFor(QString trafficKey, Facade source) {
    const Self self(this);
    auto reading = source->getTrafficStats();
    const VpnTrafficStats stats = co_await std::move(reading);
    if (!self) co_return std::nullopt;
    // The rate is taken even when the key turns out not to be an own proxy's.
    m_downloadRate = stats.downloadRate;
    // A key that is not an own proxy's clears the checkpoint and the active key. A switch to a
    // bought proxy therefore stops all counting.
    if (!ProxyTrafficKey::isLocal(trafficKey)) {
        auto forgetting = forgetTracking();
        co_await std::move(forgetting);
        co_return std::nullopt;
    }
    co_return stats;
}

QCoro::Task<void> VpnTrafficService::startTracking(QString trafficKey, VpnTrafficSource *facade) {
    const Self self(this);
    const Facade source(facade);
    OperationChain::Turn turn(m_chain);
    co_await turn.wait();
    if (!self) co_return;
    auto initialising = initializeNow(source);
    co_await std::move(initialising);
    if (!self || !source) co_return;
    auto reading = readStatsFor(trafficKey, source);
    const std::optional<VpnTrafficStats> read = co_await std::move(reading);
    if (!self || !read) co_return;
    const VpnTrafficStats stats = *read;
    PropertyUpdateGroup group;
    // Resuming: suppose the stored engine total is 1000. If the engine now reports 1500, 500 is
    // added. If a restarted engine reports 300 (below 1000), the whole 300 is added.
    if (m_checkpoint && m_checkpoint->trafficKey == trafficKey) {
        // What the engine counted since the checkpoint was stored (also
        // while the application was closed).
        m_lastTotal = m_checkpoint->singboxDownloadedBytes;
        applySnapshot(trafficKey, stats.totalDownloaded);
    } else {
        // For a key with no matching checkpoint, the current total becomes the baseline, so
        // nothing counted before now is added. The checkpoint is set in memory only.
        m_lastTotal = stats.totalDownloaded;
        m_checkpoint = ProxyTrafficCheckpointModel{trafficKey, stats.totalDownloaded};
    }
    m_activeKey = trafficKey;
}

QCoro::Task<void> VpnTrafficService::switchProxy(QString trafficKey, VpnTrafficSource *facade) {
    const Self self(this);
    const Facade source(facade);
    OperationChain::Turn turn(m_chain);
    co_await turn.wait();
    if (!self) co_return;
    // The flush runs while m_activeKey still names the old key, so its last growth is counted and
    // stored under that key before the switch.
    auto flushing = flushNow(source);
    co_await std::move(flushing);
    if (!self || !source) co_return;
    auto reading = readStatsFor(trafficKey, source);
    const std::optional<VpnTrafficStats> read = co_await std::move(reading);
    if (!self || !read) co_return;
    const VpnTrafficStats stats = *read;
    m_activeKey = trafficKey;
    m_lastTotal = stats.totalDownloaded;
    // The new key starts from the engine's current total and is persisted at once, so a later
    // start resumes from this point.
    m_checkpoint = ProxyTrafficCheckpointModel{trafficKey, stats.totalDownloaded};
    auto persisting = persistActive();
    co_await std::move(persisting);
}

QCoro::Task<void> VpnTrafficService::flush(VpnTrafficSource *facade) {
    const Self self(this);
    const Facade source(facade);
    OperationChain::Turn turn(m_chain);
    co_await turn.wait();
    if (!self) co_return;
    auto flushing = flushNow(source);
    co_await std::move(flushing);
}

QCoro::Task<void> VpnTrafficService::flushNow(Facade facade) {
    const Self self(this);
    // With no active key there is nothing to read or write.
    if (!m_activeKey) co_return;
    if (facade) {
        // A failed engine read only skips the last growth; the count so far
        // is still written.
        try {
            auto reading = facade->getTrafficStats();
            const VpnTrafficStats stats = co_await std::move(reading);
            if (!self) co_return;
            if (m_activeKey) applySnapshot(*m_activeKey, stats.totalDownloaded);
        } catch (...) {
            if (!self) co_return;
        }
    }
    auto persisting = persistActive();
    co_await std::move(persisting);
}

QCoro::Task<void> VpnTrafficService::persistActive() {
    // Nothing is written unless both a key and a checkpoint exist. The key's full running total is
    // saved with the checkpoint, not just the latest growth.
    if (!m_activeKey || !m_checkpoint) co_return;
    const auto save = m_useCases.saveProxyTraffic;
    const ProxyTrafficModel count{*m_activeKey, downloadedBytes(*m_activeKey)};
    auto saving = save->execute(*m_checkpoint, count);
    co_await std::move(saving);
}

QCoro::Task<void> VpnTrafficService::stopTracking(VpnTrafficSource *facade) {
    const Self self(this);
    const Facade source(facade);
    OperationChain::Turn turn(m_chain);
    co_await turn.wait();
    if (!self) co_return;
    auto flushing = flushNow(source);
    co_await std::move(flushing);
    if (!self) co_return;
    // Clearing the stored checkpoint means a later startTracking of the same key takes a fresh
    // baseline instead of resuming.
    auto forgetting = forgetTracking();
    co_await std::move(forgetting);
    if (!self) co_return;
    m_downloadRate = 0;
}

QCoro::Task<void> VpnTrafficService::forgetTracking() {
    const Self self(this);
    const auto clear = m_useCases.clearProxyTrafficCheckpoint;
    auto clearing = clear->execute();
    co_await std::move(clearing);
    if (!self) co_return;
    m_checkpoint.reset();
    m_activeKey.reset();
    m_lastTotal = 0;
}

QCoro::Task<void> VpnTrafficService::dispose(VpnTrafficSource *facade) {
    const Self self(this);
    const Facade source(facade);
    OperationChain::Turn turn(m_chain);
    co_await turn.wait();
    if (!self) co_return;
    auto flushing = flushNow(source);
    co_await std::move(flushing);
    if (!self) co_return;
    // Dispose ends live reports but keeps the active key and the stored checkpoint, unlike
    // stopTracking.
    disconnect(m_subscription);
    m_subscription = {};
}

void VpnTrafficService::onTraffic(const VpnTrafficStats &stats) {
    PropertyUpdateGroup group;
    m_downloadRate = stats.downloadRate;
    // The rate always follows the report. Bytes are counted only while a key is active.
    if (m_activeKey) applySnapshot(*m_activeKey, stats.totalDownloaded);
}

void VpnTrafficService::applySnapshot(const QString &key, qint64 total) {
    // The facade reads 0 before the engine's first report and while its
    // report stream restarts: that is no reading. Taking it as one would make
    // the next real total count again from zero. A restarted engine's real
    // first totals are counted whole all the same (below the last one seen).
    if (total <= 0) return;
    // Suppose the last total is 1000. A report of 1200 adds 200. A report of 300 after a restart
    // adds the whole 300.
    const qint64 delta = total < m_lastTotal ? total : total - m_lastTotal;
    if (delta > 0) addDelta(key, delta);
    m_lastTotal = total;
    // The in-memory checkpoint follows every accepted total. It reaches storage only through
    // persistActive.
    m_checkpoint = ProxyTrafficCheckpointModel{key, total};
}

void VpnTrafficService::addDelta(const QString &key, qint64 delta) {
    TrafficByKey counts = m_downloadedByKey.value();
    // A key not yet in the map starts at 0 before the growth is added.
    counts[key] += delta;
    m_downloadedByKey = counts;
}
