/*
 * Serves the QML calls of the proxy rows: badges computed against the current UTC time in the
 * current language, labels read from the enums' stored names, traffic formatting, and the MTProto
 * link's copy and open. The link is looked up by proxy id in the proxy service's MTProto list at
 * each call rather than kept in a role. Without a locator or Tr, texts() falls back to English and
 * the link actions do nothing.
 */
#include "universal_app_tavrinor/app/home/proxy_rows.h"

#include <QDateTime>

#include "shared/enum_traits.h"
#include "shared/formatters.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/home/proxy_row_rules.h"
#include "universal_app_tavrinor/app/logic/platform/clipboard.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/i18n/tr.h"

ProxyRows::ProxyRows(ServiceLocator *locator, Tr *tr, QObject *parent) : QObject(parent), m_locator(locator), m_tr(tr) {
    // The ProxyService is looked up only here; if it is not registered at construction, every link
    // lookup returns empty.
    if (m_locator && m_locator->isRegistered<ProxyService>()) m_proxyService = m_locator->get<ProxyService>().get();
}

const AppLocalizations &ProxyRows::texts() const { return m_tr ? m_tr->localizations() : AppLocalizations::english(); }

ProxyRowRules::TimeBadge ProxyRows::remoteBadge(const QString &dateEnd) const {
    return ProxyRowRules::remoteBadge(dateEnd, QDateTime::currentDateTimeUtc(), texts());
}

ProxyRowRules::TimeBadge ProxyRows::mtProxyBadge(const QString &endDate) const {
    return ProxyRowRules::mtProxyBadge(endDate, QDateTime::currentDateTimeUtc(), texts());
}

QString ProxyRows::typeLabel(const QString &ipType, const QString &ipVersion) {
    // Names that enumFromName does not read as a value fall back to dedicated and IPv4, which give
    // the individual IPv4 product.
    return ProxyRowRules::typeLabel(enumFromName(ipType, IpType::dedicated), enumFromName(ipVersion, IpVersion::four));
}

QString ProxyRows::protocolLabel(const QString &protocol) {
    return ProxyRowRules::protocolLabel(enumFromName(protocol, TypeProxyEnum::none));
}

// QML numbers arrive as doubles and are truncated to whole bytes before formatting.
QString ProxyRows::traffic(double bytes) { return formatProxyTraffic(qint64(bytes)); }

QString ProxyRows::mtProxyUrl(qint64 proxyId) const {
    if (!m_proxyService) return {};
    // A linear scan where the first proxy with the id wins; an unknown id gives an empty link.
    for (const MtProxyModel &proxy : m_proxyService->mtProxies())
        if (proxy.id == proxyId) return proxy.url;
    return {};
}

void ProxyRows::copyMtProxyUrl(double proxyId) const {
    const QString url = mtProxyUrl(qint64(proxyId));
    // The confirmation uses a fixed catalogue text, so the link itself never reaches the snackbar.
    if (m_locator) m_locator->get<Clipboard>()->setText(url);
    if (m_locator)
        m_locator->get<NavigationService>()->showSnackBar(texts().rowsDataCopied(), WidgetEnums::SnackBarType::success);
}

void ProxyRows::openMtProxyUrl(double proxyId) const {
    const QString url = mtProxyUrl(qint64(proxyId));
    // The main service opens only links with a scheme the application allows
    // (tg among them) and ignores text that is no link.
    if (m_locator && !url.isEmpty()) m_locator->get<MainService>()->openExternalUrl(url);
}
