/*
 * Tracks which proxy a tap made pending and turns it, together with the store's current proxy,
 * into the row marks and the "Select" flag. Each tap, clear or apply changes the two pending ids
 * and then calls recompute. Recompute gathers the facts from the store and hands them to the
 * window-free rule function marks. setStore subscribes to the store's signals so the marks follow
 * outside changes. Its connections are kept in a list, so a new store or destruction can drop
 * them.
 */
#include "universal_app_tavrinor/app/home/pending_proxy_choice.h"

#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"

namespace PendingChoiceRules {

// Guests only mark own proxies. The pending one wins over the current one, and "Select" shows only
// when it differs: pending 7 with current 3 marks 7 and offers Select; with nothing pending,
// current 3 is marked and Select stays hidden.
Marks marks(const Facts &facts) {
    Marks marks;
    if (facts.guest) {
        marks.localId = facts.pendingLocalId ? facts.pendingLocalId : facts.currentLocalId;
        marks.showsSelect = facts.pendingLocalId && facts.pendingLocalId != facts.currentLocalId;
        return marks;
    }
    // The current proxy keeps its mark only while nothing is pending, so a tap in either section
    // takes the mark away from the other section too.
    const bool nothingPending = !facts.pendingRemoteId && !facts.pendingLocalId;
    // A pending bought proxy takes the mark. Otherwise the current bought one keeps it only while
    // nothing is pending, own proxies are not in use and its id is not 0.
    if (facts.pendingRemoteId)
        marks.remoteId = facts.pendingRemoteId;
    else if (nothingPending && !facts.usesLocalProxy && facts.currentRemoteId != 0)
        marks.remoteId = facts.currentRemoteId;
    // Same rule for own proxies: a pending one wins, else the current own one is marked only while
    // own proxies are in use and nothing is pending.
    if (facts.pendingLocalId)
        marks.localId = facts.pendingLocalId;
    else if (nothingPending && facts.usesLocalProxy)
        marks.localId = facts.currentLocalId;
    // "Select" appears only for a real change: switching kind, or another proxy of the same kind.
    // Pending bought 5 while own proxies are in use shows it even if 5 is the current bought one;
    // with nothing pending it stays false.
    if (facts.pendingRemoteId)
        marks.showsSelect = facts.usesLocalProxy || *facts.pendingRemoteId != facts.currentRemoteId;
    else if (facts.pendingLocalId)
        marks.showsSelect = !facts.usesLocalProxy || facts.pendingLocalId != facts.currentLocalId;
    return marks;
}

}  // namespace PendingChoiceRules

PendingProxyChoice::PendingProxyChoice(QObject *parent) : QObject(parent) {}

PendingProxyChoice::~PendingProxyChoice() {
    for (const auto &connection : std::as_const(m_connections)) disconnect(connection);
}

void PendingProxyChoice::setStore(ProxyStore *store) {
    if (store == m_store) return;
    // The old store's connections go first, so a replaced store no longer triggers recompute.
    for (const auto &connection : std::as_const(m_connections)) disconnect(connection);
    m_connections.clear();
    m_store = store;
    if (store) {
        // The four signals that change the facts recompute the marks; a change of the own list
        // instead checks whether the pending own proxy still exists.
        const auto follow = [this] { recompute(); };
        m_connections << connect(store, &ProxyStore::usesLocalProxyChanged, this, follow)
                      << connect(store, &ProxyStore::currentProxyChanged, this, follow)
                      << connect(store, &ProxyStore::currentLocalProxyChanged, this, follow)
                      << connect(store, &ProxyStore::isGuestChanged, this, follow)
                      << connect(store, &ProxyStore::localProxiesChanged, this, [this] { dropDeletedLocal(); });
    }
    emit storeChanged();
    recompute();
}

void PendingProxyChoice::setGuest(bool guest) {
    if (guest == m_guest) return;
    m_guest = guest;
    emit guestChanged();
    recompute();
}

void PendingProxyChoice::tapRemote(double proxyId) {
    // Guests cannot make a bought proxy pending; the tap is ignored.
    if (m_guest) return;
    // Setting one kind resets the other, keeping at most one pending id as Facts expects.
    m_pendingRemoteId = qint64(proxyId);
    m_pendingLocalId.reset();
    recompute();
}

void PendingProxyChoice::tapLocal(double localId) {
    m_pendingLocalId = qint64(localId);
    m_pendingRemoteId.reset();
    recompute();
}

void PendingProxyChoice::apply() {
    if (m_store) {
        // Without a store nothing is sent, yet the pending choice is still cleared.
        if (m_pendingLocalId)
            m_store->selectLocalProxyById(*m_pendingLocalId);
        else if (m_pendingRemoteId)
            m_store->selectCurrentProxyById(*m_pendingRemoteId);
    }
    clear();
}

void PendingProxyChoice::clear() {
    m_pendingRemoteId.reset();
    m_pendingLocalId.reset();
    recompute();
}

void PendingProxyChoice::dropDeletedLocal() {
    // Only a pending own proxy missing from the store's list is dropped; a pending bought proxy is
    // kept.
    if (m_pendingLocalId && m_store && !m_store->hasLocalProxy(*m_pendingLocalId)) clear();
}

void PendingProxyChoice::recompute() {
    PendingChoiceRules::Facts facts;
    facts.guest = m_guest;
    facts.pendingRemoteId = m_pendingRemoteId;
    facts.pendingLocalId = m_pendingLocalId;
    if (m_store) {
        // A guest counts as using own proxies. Without a store the defaults stay: no current
        // bought proxy (0) and no current own one.
        facts.usesLocalProxy = m_guest || m_store->usesLocalProxy();
        facts.currentRemoteId = m_store->currentProxy().id;
        if (const auto local = m_store->currentLocalProxy()) facts.currentLocalId = local->localId;
    }
    m_marks = PendingChoiceRules::marks(facts);
    // Emitted on every recompute, even when the marks did not change.
    emit marksChanged();
}
