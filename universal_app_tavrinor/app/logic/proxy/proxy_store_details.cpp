// Latencies, the exit identity, details and per-proxy edits (the store is in
// proxy_store.h).
#include <QDeadlineTimer>
#include <chrono>

#include "shared/log.h"
#include "shared/pause.h"
#include "shared/spawn.h"
#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/proxy/vpn_traffic_service.h"
#include "universal_app_tavrinor/app/logic/startup/stack_trace.h"
#include "universal_app_tavrinor/vpn/proxy_vpn_core.h"
#include "universal_app_tavrinor/vpn/singbox_config_builder.h"

using std::chrono::milliseconds;

// ---- latencies

void ProxyStore::listenOutboundLatencies() {
    // A second call keeps the one existing connection, so no report is applied twice.
    // stopLatencyWatch clears the handle so that a later test can subscribe again.
    if (m_latencySubscription) return;
    // The engine publishes its groups whenever they change, not only during
    // a test: every report updates the map.
    m_latencySubscription = connect(m_vpnCore.get(), &ProxyVpnCore::outboundLatenciesChanged, this,
                                    [this](const QHash<QString, qint64> &report) {
                                        if (m_disposed) return;
                                        // Each report is merged into a copy, and the whole map is
                                        // then assigned back. Tags the report names take its
                                        // values; all other tags are kept.
                                        Latencies latencies = m_outboundLatencies.value();
                                        latencies.insert(report);
                                        m_outboundLatencies = latencies;
                                    });
}

QCoro::Task<void> ProxyStore::stopLatencyWatch() {
    // Bumping the generation makes a running test see itself superseded at its next check. It then
    // neither polls on nor writes zeros into the map just cleared.
    ++m_latencyGeneration;
    disconnect(m_latencySubscription);
    m_latencySubscription = {};
    PropertyUpdateGroup group;
    m_isTestingLatency = false;
    m_outboundLatencies = Latencies{};
    co_return;
}

QCoro::Task<void> ProxyStore::testCurrentCountryLatency() {
    const Self self(this);
    if (stateProxy() != StateProxy::on || !hasSelectedProxy() || isTestingLatency()) co_return;
    // An own proxy has no country group in its profile: nothing would answer.
    if (usesLocalProxy()) co_return;
    // Each test takes a fresh generation. A newer test or stopLatencyWatch moves it on, and
    // superseded compares against this value.
    const qint64 test = ++m_latencyGeneration;
    const ProxyModel current = currentProxy();
    QStringList tags;
    for (const TypeProxyEnum protocol : current.availableProtocols()) {
        const QString tag = SingboxConfigBuilder::outboundTag(current, protocol);
        // A tag is added only once, so each outbound is awaited a single time even if two
        // protocols give the same tag.
        if (!tags.contains(tag)) tags.append(tag);
    }
    listenOutboundLatencies();
    {
        PropertyUpdateGroup group;
        m_isTestingLatency = true;
        Latencies latencies = m_outboundLatencies.value();
        // Removing the tested tags first makes the loop below wait for fresh answers instead of
        // accepting readings from an earlier test.
        for (const QString &tag : std::as_const(tags)) latencies.remove(tag);
        m_outboundLatencies = latencies;
    }
    // The test is superseded when the store is gone or disposed, or when another test or a stop
    // has moved the generation on.
    const auto superseded = [&self, test] { return !self || self->m_disposed || test != self->m_latencyGeneration; };
    try {
        auto testing = m_vpnCore->urlTest(SingboxConfigBuilder::latencyGroupTag(current.countryId));
        co_await std::move(testing);
        // The deadline is scaled through TimeScale. The loop ends early once every tag has a
        // reading, checking again after each scaled poll pause.
        const QDeadlineTimer deadline(TimeScale::ms(kLatencyTestTimeoutMs));
        while (!deadline.hasExpired()) {
            if (superseded()) co_return;
            const Latencies latencies = m_outboundLatencies.value();
            if (std::all_of(tags.cbegin(), tags.cend(), [&](const QString &tag) { return latencies.contains(tag); }))
                break;
            auto pausing = pauseUnlessGone(this, TimeScale::scaled(milliseconds(kLatencyPollMs)));
            co_await std::move(pausing);
        }
    } catch (...) {
        // A failed test ends at once: whatever has not answered gets 0.
    }
    // Tags still unanswered after the deadline or a failure are written as 0. For example, with
    // tags a and b and only a answered, b becomes 0. A superseded test writes nothing.
    if (superseded()) co_return;
    PropertyUpdateGroup group;
    Latencies latencies = m_outboundLatencies.value();
    for (const QString &tag : std::as_const(tags))
        if (!latencies.contains(tag)) latencies.insert(tag, 0);
    m_outboundLatencies = latencies;
    m_isTestingLatency = false;
}

// ---- the exit identity of an own proxy

bool ProxyStore::egressCheckGoesOn(const Self &self, qint64 localId, qint64 generation) {
    // The check goes on only while the generation is current, the store still uses an own proxy,
    // and that own proxy carries this localId.
    if (!isCurrent(self, generation) || !self->usesLocalProxy()) return false;
    const std::optional<LocalProxyModel> local = self->currentLocalProxy();
    return local && local->localId == localId;
}

QCoro::Task<void> ProxyStore::refreshLocalProxyEgressIdentity(qint64 localId, qint64 generation, QString previousIp) {
    const Self self(this);
    const std::shared_ptr<ProxyService> service = m_proxyService;
    service->clearPublicIpInfo();
    // There are three attempts, each preceded by the pause kEgressAttemptPausesMs gives for its
    // index.
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto pausing = pauseUnlessGone(this, TimeScale::scaled(milliseconds(kEgressAttemptPausesMs[attempt])));
        co_await std::move(pausing);
        // Checked both before and after the lookup, because the user may switch away or reconnect
        // during either await.
        if (!egressCheckGoesOn(self, localId, generation)) co_return;
        auto lookingUp = service->loadPublicIpInfo(1);
        const std::optional<PublicIpInfoModel> found = co_await std::move(lookingUp);
        if (!egressCheckGoesOn(self, localId, generation)) co_return;
        // A failed lookup goes straight to the next attempt.
        if (!found) continue;
        // Right after the connect the lookup may still leave through the old
        // route: an unchanged address is asked again, up to the last attempt.
        if (localId != 0 && (attempt == 2 || previousIp.isEmpty() || found->ip != previousIp)) {
            try {
                auto saving = service->updateLocalProxyEgressIdentity(found->countryCode, localId, found->ip);
                co_await std::move(saving);
            } catch (...) {
                // A failed save is only logged; the check ends all the same.
                Log::e(UncaughtErrors::describeCurrentException(), QStringLiteral("save local proxy egress identity"),
                       currentStackTrace());
            }
            co_return;
        }
        // Clearing the lookup info here means the next attempt asks again rather than reusing this
        // answer.
        service->clearPublicIpInfo();
    }
}

// ---- details and notes

void ProxyStore::setDetailProxy(const ProxyModel &proxy) {
    // A draft of the notes belongs to the proxy shown before: "Save changes"
    // must never store it as this one's note.
    if (isEditingNotes() && proxy.id != detailProxy().id) m_isEditingNotes = false;
    m_detailProxySeed = proxy;
}

void ProxyStore::toggleIsEditingNotes() {
    // Entering edit mode seeds the draft with the stored comment. Leaving it keeps the
    // controller's text as it is.
    if (!isEditingNotes()) m_notesController.setText(detailProxy().comment);
    m_isEditingNotes = !isEditingNotes();
}

QCoro::Task<bool> ProxyStore::saveNotes() {
    const Self self(this);
    const std::shared_ptr<ProxyService> service = m_proxyService;
    const QString text = m_notesController.text();
    // The saving flag goes up before the await. On a false result the editor stays open with the
    // draft.
    m_isSavingNotes = true;
    auto saving = service->changeNotes(text, detailProxy().id);
    const bool saved = co_await std::move(saving);
    // If the store is gone, the result is still returned, but no member is touched.
    if (!self) co_return saved;
    PropertyUpdateGroup group;
    m_isSavingNotes = false;
    if (saved) m_isEditingNotes = false;
    co_return saved;
}

QCoro::Task<void> ProxyStore::putTags(QList<TagsModel> tags) {
    // The service is held in a local shared_ptr across the await. The proxy id is read when the
    // call starts.
    const std::shared_ptr<ProxyService> service = m_proxyService;
    auto putting = service->putTags(std::move(tags), detailProxy().id);
    co_await std::move(putting);
}

QCoro::Task<bool> ProxyStore::deleteTag(TagsModel tag) {
    const std::shared_ptr<ProxyService> service = m_proxyService;
    auto deleting = service->deleteTag(std::move(tag), detailProxy().id);
    co_return co_await std::move(deleting);
}

QCoro::Task<void> ProxyStore::putAccessips(QList<AccessIpModel> accessIps) {
    const std::shared_ptr<ProxyService> service = m_proxyService;
    auto putting = service->putAccessips(std::move(accessIps), detailProxy().id);
    co_await std::move(putting);
}

QCoro::Task<bool> ProxyStore::deleteAccessip(AccessIpModel accessIp) {
    const std::shared_ptr<ProxyService> service = m_proxyService;
    auto deleting = service->deleteAccessip(std::move(accessIp), detailProxy().id);
    co_return co_await std::move(deleting);
}

// ---- own proxies and traffic figures

void ProxyStore::deleteLocalProxy(const LocalProxyModel &proxy) { spawn(deleteLocalProxyNow(proxy)); }

QCoro::Task<void> ProxyStore::deleteLocalProxyNow(LocalProxyModel proxy) {
    const std::shared_ptr<ProxyService> service = m_proxyService;
    const std::optional<LocalProxyModel> current = currentLocalProxy();
    // The connection is dropped first only when the deleted proxy is the current own proxy and the
    // state is on.
    if (current && current->localId == proxy.localId && stateProxy() == StateProxy::on) {
        auto disconnecting = disconnectProxy();
        co_await std::move(disconnecting);
    }
    // The user asked for the deletion: it runs also when the store went meanwhile.
    auto deleting = service->deleteLocalProxy(proxy.localId);
    co_await std::move(deleting);
}

qint64 ProxyStore::downloadedBytesFor(const ProxyModel &proxy) const {
    // A bought proxy's figure comes from the proxy service's traffic for today. An own proxy's
    // figure comes from the traffic service under its guest key.
    return m_proxyService->todaysTrafficFor(proxy.id);
}

qint64 ProxyStore::downloadedBytesForLocal(const LocalProxyModel &proxy) const {
    return m_trafficService->downloadedBytes(ProxyTrafficKey::guest(proxy.localId));
}
