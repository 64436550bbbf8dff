/*
 * Implements the scope of one shell: each entry pairs a provider with the object it built and the
 * order it was built in. A lookup searches this scope's entries and then each enclosing scope's,
 * and builds a lazy object on first use. Existing providers are called anew on every lookup and
 * are never stored. Disposing happens once and runs the dispose callbacks newest first.
 */
#include "universal_app_tavrinor/app/router/route_scope.h"

#include <QQmlEngine>
#include <algorithm>

#include "shared/log.h"

namespace {
const QString kRouteScopeTag = QStringLiteral("router");

// Serials start at 1 and grow by one for each scope made; the adapter builds navigator keys from
// them.
quint64 nextSerial() {
    static quint64 serial = 0;
    return ++serial;
}
}  // namespace

RouteScope::RouteScope(QString shellId, std::vector<Provider> providers, RouteScope *enclosing)
    : m_shellId(std::move(shellId)), m_serial(nextSerial()), m_enclosing(enclosing) {
    m_entries.reserve(providers.size());
    // A null instance and a creationOrder of -1 mark a provider whose object is not built yet.
    for (auto &provider : providers) m_entries.push_back(Entry{std::move(provider), nullptr, -1});
}

RouteScope::~RouteScope() { dispose(); }

void RouteScope::createEager() {
    for (auto &entry : m_entries)
        if (entry.provider.creation == Provider::Creation::eager && !entry.instance) build(entry);
}

RouteScope::Entry *RouteScope::find(const QString &name) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry &entry) { return entry.provider.name == name; });
    return it == m_entries.end() ? nullptr : &*it;
}

std::shared_ptr<QObject> RouteScope::build(Entry &entry) {
    auto instance = entry.provider.create(*this);
    // An existing value is returned without being stored, so it gets no creation order, isCreated
    // reports false for it, and dispose never sees it.
    if (entry.provider.creation == Provider::Creation::existing) return instance;
    entry.instance = std::move(instance);
    // m_created counts builds: the first object built gets 0, the next 1, and dispose sorts on
    // this.
    entry.creationOrder = m_created++;
    return entry.instance;
}

std::shared_ptr<QObject> RouteScope::getShared(const QString &name) {
    // m_enclosing is a QPointer, so an enclosing scope that has been destroyed ends the walk as
    // null.
    for (RouteScope *scope = this; scope; scope = scope->m_enclosing) {
        Entry *entry = scope->find(name);
        if (!entry) continue;
        // The first scope that names the provider decides: if it is disposed, the lookup fails
        // instead of falling through to an outer provider of the same name.
        if (scope->m_disposed) break;
        return entry->instance ? entry->instance : scope->build(*entry);
    }
    Log::w(QStringLiteral("No %1 above the shell \"%2\"").arg(name, m_shellId), kRouteScopeTag);
    return nullptr;
}

QObject *RouteScope::get(const QString &name) {
    QObject *store = getShared(name).get();
    // The scope owns its stores: without this, QML would take an object
    // without a parent as its own and its garbage collector delete it.
    if (store) QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

bool RouteScope::isCreated(const QString &name) const {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry &entry) { return entry.provider.name == name; });
    return it != m_entries.end() && it->instance != nullptr;
}

void RouteScope::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    // Only built entries take part; objects built in the order A(0), B(1), C(2) are disposed as C,
    // B, A.
    std::vector<Entry *> built;
    for (auto &entry : m_entries)
        if (entry.instance) built.push_back(&entry);
    std::sort(built.begin(), built.end(),
              [](const Entry *a, const Entry *b) { return a->creationOrder > b->creationOrder; });
    for (Entry *entry : built) {
        // Moving the pointer out empties the entry before the callback runs; the object is
        // released when this local goes at the end of the iteration.
        auto instance = std::move(entry->instance);
        if (entry->provider.dispose) entry->provider.dispose(*instance);
    }
}
