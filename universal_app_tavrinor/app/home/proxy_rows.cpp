#include "universal_app_tavrinor/app/home/proxy_rows.h"

#include <QDateTime>
#include <QQmlEngine>
#include <stdexcept>

#include "shared/enum_traits.h"
#include "shared/formatters.h"
#include "universal_app_tavrinor/app/home/proxy_row_rules.h"
#include "universal_app_tavrinor/app/logic/platform/clipboard.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/i18n/tr.h"

namespace {

QVariantMap badgeMap(const ProxyRowRules::TimeBadge &badge) {
    return {{QStringLiteral("shown"), badge.shown},
            {QStringLiteral("text"), badge.text},
            {QStringLiteral("expiring"), badge.expiring},
            {QStringLiteral("textColor"), badge.textColor},
            {QStringLiteral("background"), badge.background}};
}

}  // namespace

ProxyRows::ProxyRows(ServiceLocator *locator, Tr *tr, QObject *parent) : QObject(parent), m_locator(locator), m_tr(tr) {
    if (m_tr) connect(m_tr, &Tr::changed, this, &ProxyRows::languageChanged);
    if (m_locator && m_locator->isRegistered<ProxyService>()) {
        m_proxyService = m_locator->get<ProxyService>().get();
        connect(m_proxyService, &ProxyService::todaysTrafficChanged, this, [this] {
            ++m_trafficRevision;
            emit trafficChanged();
        });
    }
}

ProxyRows *ProxyRows::create(QQmlEngine *engine, QJSEngine *) {
    ProxyRows *rows = nullptr;
    try {
        AppRoot &root = AppRoot::of(engine);
        rows = new ProxyRows(&root.locator(), root.tr(), engine);
    } catch (const std::logic_error &) {
        rows = new ProxyRows(nullptr, nullptr, engine);
    }
    QQmlEngine::setObjectOwnership(rows, QQmlEngine::CppOwnership);
    return rows;
}

const AppLocalizations &ProxyRows::texts() const { return m_tr ? m_tr->localizations() : AppLocalizations::english(); }

QString ProxyRows::language() const { return m_tr ? m_tr->language() : QString(); }

QVariantMap ProxyRows::remoteBadge(const QString &dateEnd) const {
    return badgeMap(ProxyRowRules::remoteBadge(dateEnd, QDateTime::currentDateTimeUtc(), texts()));
}

QVariantMap ProxyRows::mtProxyBadge(const QString &endDate) const {
    return badgeMap(ProxyRowRules::mtProxyBadge(endDate, QDateTime::currentDateTimeUtc(), texts()));
}

QString ProxyRows::typeLabel(const QString &ipType, const QString &ipVersion) {
    return ProxyRowRules::typeLabel(enumFromName(ipType, IpType::dedicated), enumFromName(ipVersion, IpVersion::four));
}

QString ProxyRows::protocolLabel(const QString &protocol) {
    return ProxyRowRules::protocolLabel(enumFromName(protocol, TypeProxyEnum::none));
}

QString ProxyRows::traffic(double bytes) { return formatProxyTraffic(qint64(bytes)); }

QString ProxyRows::mtProxyCountryName(const QString &countryId, const QString &directoryName) {
    return ProxyRowRules::mtProxyCountryName(countryId, directoryName);
}

double ProxyRows::todaysTraffic(double proxyId) const {
    return m_proxyService ? double(m_proxyService->todaysTrafficFor(qint64(proxyId))) : 0.0;
}

QString ProxyRows::mtProxyUrl(qint64 proxyId) const {
    if (!m_proxyService) return {};
    for (const MtProxyModel &proxy : m_proxyService->mtProxies())
        if (proxy.id == proxyId) return proxy.url;
    return {};
}

void ProxyRows::copyMtProxyUrl(double proxyId) const {
    const QString url = mtProxyUrl(qint64(proxyId));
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
