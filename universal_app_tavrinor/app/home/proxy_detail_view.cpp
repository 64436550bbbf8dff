/*
 * Presents the store's detail proxy to the details page as display strings and carries out the
 * page's copy and auto-renewal actions. Every getter reads the detail proxy afresh and formats it
 * through ProxyDetailRules or ProxyRowRules. So the single changed signal, raised by the store, a
 * language switch or a store swap, refreshes them all. The clipboard and navigation come from the
 * app root's locator, or from the global locator when the engine has none.
 */
#include "universal_app_tavrinor/app/home/proxy_detail_view.h"

#include <QDateTime>
#include <QQmlEngine>
#include <QVariantMap>
#include <stdexcept>

#include "shared/enums/tags_color.h"
#include "universal_app_tavrinor/app/home/proxy_detail_rules.h"
#include "universal_app_tavrinor/app/home/proxy_row_rules.h"
#include "universal_app_tavrinor/app/logic/formatters/app_formatters.h"
#include "universal_app_tavrinor/app/logic/platform/clipboard.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/theme/app_theme.h"
#include "universal_app_tavrinor/i18n/tr.h"
#include "shared/service_locator.h"

namespace {
// Without a store every getter works on a default-constructed ProxyModel.
ProxyModel detailOf(const QPointer<ProxyStore> &store) { return store ? store->detailProxy() : ProxyModel{}; }
}  // namespace

void ProxyDetailView::setProxyStore(ProxyStore *store) {
    if (store == m_proxyStore) return;
    // Only one store connection is kept; it is dropped before switching, so the old store no
    // longer raises changed.
    disconnect(m_storeConnection);
    m_proxyStore = store;
    if (store) m_storeConnection = connect(store, &ProxyStore::detailProxyChanged, this, &ProxyDetailView::changed);
    emit changed();
}

// Without an engine or app root, m_tr and m_locator stay null, giving English texts and the global
// locator.
void ProxyDetailView::componentComplete() {
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) return;
    try {
        AppRoot &root = AppRoot::of(engine);
        m_tr = root.tr();
        m_locator = &root.locator();
    } catch (const std::logic_error &) {
        return;  // an engine without the application: English
    }
    connect(m_tr, &Tr::changed, this, &ProxyDetailView::changed);
    emit changed();
}

const AppLocalizations &ProxyDetailView::texts() const {
    return m_tr ? m_tr->localizations() : AppLocalizations::english();
}

QString ProxyDetailView::version() const {
    const ProxyModel proxy = detailOf(m_proxyStore);
    return ProxyRowRules::typeLabel(proxy.ipType, proxy.ipVersion);
}

QString ProxyDetailView::port() const {
    const ProxyModel proxy = detailOf(m_proxyStore);
    // Without a store the port is empty rather than the port of a default model.
    if (!m_proxyStore) return {};
    return QString::number(ProxyDetailRules::portFor(proxy, m_proxyStore->protocolForProxy(proxy)));
}

QString ProxyDetailView::typeText() const {
    const ProxyModel proxy = detailOf(m_proxyStore);
    // Without a store the protocol label is the one for none.
    return ProxyRowRules::protocolLabel(m_proxyStore ? m_proxyStore->protocolForProxy(proxy) : TypeProxyEnum::none);
}

QString ProxyDetailView::blockedUntil() const {
    const QString date = detailOf(m_proxyStore).suspendedTill;
    // No suspension date gives an empty string instead of a formatted empty date.
    return date.isEmpty() ? QString() : ProxyDetailRules::dateText(date);
}

QString ProxyDetailView::dateStart() const { return ProxyDetailRules::dateText(detailOf(m_proxyStore).dateStart); }
QString ProxyDetailView::dateEnd() const { return ProxyDetailRules::dateText(detailOf(m_proxyStore).dateEnd); }

QString ProxyDetailView::remaining() const {
    // The current UTC time is read on each access, but the value refreshes only when changed is
    // emitted, not as time passes.
    return ProxyDetailRules::remainingText(detailOf(m_proxyStore).dateEnd, QDateTime::currentDateTimeUtc(), texts());
}

QString ProxyDetailView::autoRenewalText() const {
    return ProxyDetailRules::autoRenewalText(detailOf(m_proxyStore).autoRenewal, texts());
}

// 0 days means disabled, the same case autoRenewalText turns into its "Disabled" text.
bool ProxyDetailView::autoRenewalDisabled() const { return detailOf(m_proxyStore).autoRenewal == 0; }

QVariantList ProxyDetailView::tagChips() const {
    QVariantList chips;
    for (const TagsModel &tag : detailOf(m_proxyStore).tags) {
        // The colour name comes from the tag's payload; the background is resolved against the
        // global theme.
        const QString colour = payload(tag.color).color;
        chips.append(QVariantMap{{QStringLiteral("value"), tag.value},
                                 {QStringLiteral("background"), parseBackgroundTagColor(colour, AppTheme::getTheme())},
                                 {QStringLiteral("foreground"), parseForegroundTagColor(colour)}});
    }
    return chips;
}

ServiceLocator &ProxyDetailView::locator() const { return m_locator ? *m_locator : serviceLocator(); }

void ProxyDetailView::copy(const QString &value) const {
    // The run's services as the page's engine has them.
    ServiceLocator &services = locator();
    // Each service is used only when it is registered, so a copy without navigation still reaches
    // the clipboard, just without the snack bar.
    if (services.isRegistered<Clipboard>()) services.get<Clipboard>()->setText(value);
    if (services.isRegistered<NavigationService>())
        services.get<NavigationService>()->showSnackBar(ProxyDetailRules::copiedText(value, texts()));
}

void ProxyDetailView::closeSheet() const {
    if (locator().isRegistered<NavigationService>()) locator().get<NavigationService>()->closeTopOverlay();
}

// The sheet closes first; the id is the store's detail proxy at the moment of choosing, and 0 days
// comes from disconnectAutoRenewal.
void ProxyDetailView::selectPeriod(int days) {
    closeSheet();
    if (m_proxyStore) m_proxyStore->setAutoRenewalById(m_proxyStore->detailProxy().id, days);
}

void ProxyDetailView::disconnectAutoRenewal() { selectPeriod(0); }

// Cancel only closes the sheet; the store is not called.
void ProxyDetailView::periodMenuCancelled() { closeSheet(); }

ProxyStore *ProxyDetailView::proxyStore() const { return m_proxyStore; }
