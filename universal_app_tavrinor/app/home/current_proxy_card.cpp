/*
 * Turns a ProxyStore's values into one held CurrentProxySnapshot and exposes texts, colours and
 * flags worked out from it for QML, along with actions routed to the store, the panel navigator or
 * the main store. setProxyStore watches the store's destruction, then connects every notify signal
 * of the store's own properties, plus five more signals, to readStoreLater. readStoreLater folds
 * the changes of one event-loop turn into one queued readStore. apply emits changed only when the
 * new snapshot differs, and the getters recompute the layout and texts from the held snapshot on
 * each read. componentComplete finds the engine's Tr so the texts follow the current language.
 */
#include "universal_app_tavrinor/app/home/current_proxy_card.h"

#include <QDateTime>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlEngine>
#include <stdexcept>

#include "shared/enum_traits.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/common_widgets/item_navigation_bar.h"
#include "universal_app_tavrinor/app/home/proxy_row_rules.h"
#include "universal_app_tavrinor/app/logic/main/main_store.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/main/panel_routes.h"
#include "universal_app_tavrinor/app/router/panel_navigator.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/i18n/tr.h"

using namespace CurrentProxyRules;

// Copies each value the card shows, so later reads never go back to the store between refreshes.
CurrentProxySnapshot CurrentProxySnapshot::of(const ProxyStore &store) {
    CurrentProxySnapshot s;
    s.state = store.stateProxy();
    s.isInitProxy = store.isInitProxy();
    s.isGuest = store.isGuest();
    s.usesLocalProxy = store.usesLocalProxy();
    s.hasAvailableProxies = store.hasAvailableProxies();
    s.hasSelectedProxy = store.hasSelectedProxy();
    s.displayedIp = store.displayedIp();
    s.displayedCountryCode = store.displayedCountryCode();
    s.connectError = store.connectError();
    s.statusHint = store.statusHint();
    s.connectionSpeed = store.connectionSpeed();
    s.currentProxy = store.currentProxy();
    s.currentLocalProxy = store.currentLocalProxy();
    s.protocols = store.availableProtocolsForCurrent();
    // Latencies are appended in the protocols' order, so latencies[i] belongs to protocols[i];
    // protocolCells relies on this pairing by index.
    for (TypeProxyEnum protocol : std::as_const(s.protocols)) s.latencies.append(store.latencyMsFor(protocol));
    s.effectiveProtocol = store.effectiveProtocol();
    s.isTestingLatency = store.isTestingLatency();
    return s;
}

// hasRemoteRecord is true only for a non-zero proxy id, so a default ProxyModel with id 0 counts
// as having no record; hasLocalRecord is the optional's presence.
CardFacts CurrentProxySnapshot::facts() const {
    return {state,
            isGuest,
            usesLocalProxy,
            hasAvailableProxies,
            hasSelectedProxy,
            currentProxy.id != 0,
            currentLocalProxy.has_value(),
            protocols.size()};
}

CurrentProxyCard::CurrentProxyCard(QObject *parent) : QObject(parent) {}

ProxyStore *CurrentProxyCard::proxyStore() const { return m_proxyStore; }

void CurrentProxyCard::setProxyStore(ProxyStore *store) {
    if (store == m_proxyStore) return;
    // The old store's destroyed connection goes first, so the old store's later destruction cannot
    // clear the pointer to the new one.
    disconnect(m_storeGone);
    m_proxyStore = store;
    if (store) {
        // The card reads the store by address: it lets go when the store goes.
        m_storeGone = connect(store, &QObject::destroyed, this, [this] {
            m_proxyStore = nullptr;
            // Resets to a default snapshot (state disabled, nothing chosen) and emits changed, so
            // the card stops showing the gone store's values.
            apply(CurrentProxySnapshot{});
        });
    }
    // Rewires the change signals to the new store (or none) and reads it at once.
    followStore();
    emit storesChanged();
}

MainStore *CurrentProxyCard::mainStore() const { return m_mainStore; }

// The main store is not followed: only switchTab uses it, so no snapshot refresh is needed here.
void CurrentProxyCard::setMainStore(MainStore *store) {
    if (store == m_mainStore) return;
    m_mainStore = store;
    emit storesChanged();
}

// The card follows the store through its change signals, read on the next
// turn of the event loop: a binding on the store's values was evaluated in
// the middle of the proxy service's property notifications, re-registering
// its dependencies on the very properties being notified, and the program
// crashed after sign-in (the notification walked a changed observer list).
void CurrentProxyCard::followStore() {
    // Drops every connection to the previous store before the new one is wired, so an old store
    // cannot trigger reads.
    for (const auto &connection : std::as_const(m_storeSignals)) disconnect(connection);
    m_storeSignals.clear();
    if (ProxyStore *store = m_proxyStore.data()) {
        const QMetaObject *meta = store->metaObject();
        // The slot is looked up as a QMetaMethod because connect with a property's notifySignal
        // needs a meta-method on both ends.
        const QMetaMethod read = metaObject()->method(metaObject()->indexOfMethod("readStoreLater()"));
        // Starts at propertyOffset, so only the properties that ProxyStore's own class declares
        // are followed, not those of its base classes.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal()) m_storeSignals.append(connect(store, property.notifySignal(), this, read));
        }
        // The values QML does not read from the store itself.
        for (const auto signal : {&ProxyStore::currentProxyChanged, &ProxyStore::currentLocalProxyChanged,
                                  &ProxyStore::effectiveProtocolChanged, &ProxyStore::outboundLatenciesChanged,
                                  &ProxyStore::connectErrorChanged})
            m_storeSignals.append(connect(store, signal, this, &CurrentProxyCard::readStoreLater));
    }
    // Read synchronously here, not queued, so the card holds the new store's values as soon as it
    // is assigned.
    apply(m_proxyStore ? CurrentProxySnapshot::of(*m_proxyStore) : CurrentProxySnapshot{});
}

// The store's changes are read on the next turn of the event loop, once per turn.
void CurrentProxyCard::readStoreLater() {
    // Coalesces: three notifications in one turn schedule a single read, since the second and
    // third find the flag already set.
    if (m_applyQueued) return;
    m_applyQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before reading, so a change signalled during or after this read
            // schedules a fresh one.
            m_applyQueued = false;
            readStore();
        },
        Qt::QueuedConnection);
}

void CurrentProxyCard::readStore() {
    // The store may be gone when the queued call runs; the QPointer is then null and nothing is
    // read, as the destroyed handler has already reset the card.
    if (ProxyStore *store = m_proxyStore.data()) apply(CurrentProxySnapshot::of(*store));
}

void CurrentProxyCard::setSnapshot(const CurrentProxySnapshot &snapshot) { apply(snapshot); }

void CurrentProxyCard::apply(CurrentProxySnapshot snapshot) {
    // The defaulted operator== compares every field, so a refresh that finds the same values emits
    // no changed.
    if (snapshot == m_snapshotValue) return;
    m_snapshotValue = std::move(snapshot);
    emit changed();
}

const AppLocalizations &CurrentProxyCard::texts() const {
    // The engine's Tr, once found in componentComplete, takes precedence over texts set with
    // setTexts.
    if (m_tr) return m_tr->localizations();
    return m_texts ? *m_texts : AppLocalizations::english();
}

void CurrentProxyCard::setTexts(const AppLocalizations &texts) {
    // Only the address is kept, so the caller must keep texts alive as long as the card reads
    // them.
    m_texts = &texts;
    emit changed();
}

void CurrentProxyCard::componentComplete() {
    // Runs after QML has set the properties; a card made outside QML has no engine and keeps the
    // set or English texts.
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) return;
    try {
        // AppRoot::of throws std::logic_error for an engine that holds no application, which the
        // catch below turns into keeping the set texts.
        m_tr = AppRoot::of(engine).tr();
    } catch (const std::logic_error &) {
        return;  // an engine without the application (a bare viewer): the texts set
    }
    // A language switch is relayed as changed, so every text getter is read again in the new
    // language.
    connect(m_tr, &Tr::changed, this, &CurrentProxyCard::changed);
    emit changed();
}

QColor CurrentProxyCard::dotInner() const { return statusDotColors(m_snapshotValue.state).inner; }
QColor CurrentProxyCard::dotOuter() const { return statusDotColors(m_snapshotValue.state).outer; }
QString CurrentProxyCard::statusTitle() const { return CurrentProxyRules::statusTitle(m_snapshotValue.state, texts()); }

// Worded with the texts of this moment: a language switch leaves no line of
// the card in the language before.
StatusLine CurrentProxyCard::currentStatusLine() const {
    const AppLocalizations &words = texts();
    // The error and hint are worded on each read from the stored kinds, not from text saved in the
    // snapshot.
    return statusLine(m_snapshotValue.state, m_snapshotValue.connectError.textIn(words),
                      proxyStatusHintText(m_snapshotValue.statusHint, words));
}

QString CurrentProxyCard::statusText() const { return currentStatusLine().text; }

bool CurrentProxyCard::statusIsError() const { return currentStatusLine().isError; }

QColor CurrentProxyCard::statusColor() const { return currentStatusLine().color; }

QString CurrentProxyCard::speedText() const {
    return CurrentProxyRules::speedText(m_snapshotValue.connectionSpeed, texts());
}

QString CurrentProxyCard::actionLabel() const { return CurrentProxyRules::actionLabel(layout().action, texts()); }
QString CurrentProxyCard::addProxyLabel() const {
    return CurrentProxyRules::actionLabel(CardAction::addProxy, texts());
}

CurrentProxyRow CurrentProxyCard::currentProxyRow() const {
    // A row is given only while the body is the bought proxy's summary; otherwise it is the
    // default row with proxyId 0.
    if (!showsRemoteSummary()) return {};
    const ProxyModel &p = m_snapshotValue.currentProxy;
    return {p.id, p.ip, p.countryId, enumName(p.ipType), enumName(p.ipVersion), p.dateEnd};
}

CurrentLocalProxyRow CurrentProxyCard::currentLocalProxyRow() const {
    // Checks the optional as well, although the local summary body already requires a local record
    // through facts.
    if (!showsLocalSummary() || !m_snapshotValue.currentLocalProxy) return {};
    const LocalProxyModel &p = *m_snapshotValue.currentLocalProxy;
    return {p.localId, p.name, p.host, enumName(p.protocol), p.countryCode};
}

QString CurrentProxyCard::timeLeft() const {
    if (!showsRemoteSummary()) return {};
    // Works from the current UTC time at the moment of reading.
    return ProxyRowRules::timeLeftText(m_snapshotValue.currentProxy.dateEnd, QDateTime::currentDateTimeUtc(), texts());
}

bool CurrentProxyCard::pickerShown() const {
    // Both conditions must hold: the layout's (a choice exists and protocols exist) and
    // pickerVisible's (not disabled and protocols exist).
    return layout().pickerShown && pickerVisible(m_snapshotValue.state, m_snapshotValue.protocols.size());
}

QList<ProtocolCell> CurrentProxyCard::protocolCells() const {
    QList<ProtocolCell> cells;
    const CurrentProxySnapshot &s = m_snapshotValue;
    for (qsizetype i = 0; i < s.protocols.size(); ++i) {
        const TypeProxyEnum protocol = s.protocols[i];
        const bool inUse = protocol == s.effectiveProtocol;
        // value(i) yields an empty optional when latencies is shorter than protocols, which shows
        // as untested or testing.
        const LatencyLook latency = latencyLook(s.latencies.value(i), s.isTestingLatency, texts());
        cells.append({int(protocol), ProxyRowRules::protocolLabel(protocol), inUse, protocolColor(inUse), latency.text,
                      latency.color});
    }
    return cells;
}

// A list of values (not a QList of the type): the protocol bar's Repeater
// takes it as its model.
QVariantList CurrentProxyCard::protocolCellValues() const {
    QVariantList values;
    // Each cell is wrapped as a QVariant of the ProtocolCell gadget, so QML reads its properties
    // by name.
    for (const ProtocolCell &cell : protocolCells()) values.append(QVariant::fromValue(cell));
    return values;
}

QString CurrentProxyCard::testLatencyTooltip() const { return texts().cardTestLatency(); }

void CurrentProxyCard::tapMainButton() { storeTapMainButton(); }

void CurrentProxyCard::runAction() {
    // The action comes from the layout: select opens the proxy list, addProxy the local proxy
    // form, buyProxy the subscriptions tab.
    switch (layout().action) {
        case CardAction::select:
            openPanelPage(QString::fromLatin1(PanelRoutes::myProxy));
            return;
        case CardAction::addProxy:
            openPanelPage(QString::fromLatin1(PanelRoutes::localProxyForm));
            return;
        case CardAction::buyProxy: {
            // The subscriptions bar's payload supplies the tab index and route that the main store
            // switches to.
            const ItemNavigationBarPayload &buy = payload(ItemNavigationBar::subscriptionsBar);
            switchTab(buy.tabIndex, buy.route);
            return;
        }
    }
}

void CurrentProxyCard::addProxy() { openPanelPage(QString::fromLatin1(PanelRoutes::localProxyForm)); }

void CurrentProxyCard::selectProtocol(int protocol) {
    // Taps are ignored while a connect or disconnect is pending.
    if (!pickerInteractive()) return;
    const auto values = enumValues<TypeProxyEnum>();
    // Rejects integers outside 0 to count-1 before the cast: with five enum values, -1 and 5 are
    // dropped.
    if (protocol < 0 || protocol >= int(values.size())) return;
    storeSelectProtocol(static_cast<TypeProxyEnum>(protocol));
}

void CurrentProxyCard::testLatency() {
    // Does not start a second latency test while one is running.
    if (m_snapshotValue.isTestingLatency) return;
    storeTestLatency();
}

void CurrentProxyCard::openPanelPage(const QString &name) {
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) return;
    try {
        // Looks up the run's PanelNavigator through the application's locator; AppRoot::of throws
        // std::logic_error when the engine holds none.
        AppRoot::of(engine).locator().get<PanelNavigator>()->open(name);
    } catch (const std::logic_error &) {
        // No application in this engine: no panel to open.
    }
}

void CurrentProxyCard::switchTab(int index, const QString &path) {
    // Without a main store the buy action does nothing.
    if (m_mainStore) m_mainStore->switchTab(index, path);
}

void CurrentProxyCard::storeSelectProtocol(TypeProxyEnum protocol) {
    // Without a store, nothing is passed to spawn.
    if (m_proxyStore) spawn(m_proxyStore->selectProtocol(protocol));
}

void CurrentProxyCard::storeTestLatency() {
    if (m_proxyStore) spawn(m_proxyStore->testCurrentCountryLatency());
}

void CurrentProxyCard::storeTapMainButton() {
    if (m_proxyStore) m_proxyStore->tapMainButton();
}
