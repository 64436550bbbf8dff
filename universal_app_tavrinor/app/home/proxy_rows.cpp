#include "universal_app_tavrinor/app/home/proxy_rows.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QQmlEngine>

#include "shared/enum_traits.h"
#include "shared/formatters.h"
#include "universal_app_tavrinor/app/home/proxy_row_rules.h"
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

ProxyRows::ProxyRows(AppRoot &root, QObject *parent) : QObject(parent), m_root(root), m_tr(root.tr()) {
    connect(m_tr, &Tr::changed, this, &ProxyRows::languageChanged);
    ServiceLocator &locator = root.locator();
    if (locator.isRegistered<ProxyService>()) {
        m_proxyService = locator.get<ProxyService>().get();
        connect(m_proxyService, &ProxyService::todaysTrafficChanged, this, [this] {
            ++m_trafficRevision;
            emit trafficChanged();
        });
    }
}

ProxyRows *ProxyRows::create(QQmlEngine *engine, QJSEngine *) {
    auto *rows = new ProxyRows(AppRoot::of(engine), engine);
    QQmlEngine::setObjectOwnership(rows, QQmlEngine::CppOwnership);
    return rows;
}

QString ProxyRows::language() const { return m_tr ? m_tr->language() : QString(); }

QVariantMap ProxyRows::remoteBadge(const QString &dateEnd) const {
    return badgeMap(ProxyRowRules::remoteBadge(dateEnd, QDateTime::currentDateTimeUtc(), m_tr->localizations()));
}

QVariantMap ProxyRows::mtProxyBadge(const QString &endDate) const {
    return badgeMap(ProxyRowRules::mtProxyBadge(endDate, QDateTime::currentDateTimeUtc(), m_tr->localizations()));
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
    if (QClipboard *clipboard = QGuiApplication::clipboard()) clipboard->setText(url);
    m_root.locator().get<NavigationService>()->showSnackBar(m_tr->localizations().rowsDataCopied(),
                                                            WidgetEnums::SnackBarType::success);
}

void ProxyRows::openMtProxyUrl(double proxyId) const {
    const QString url = mtProxyUrl(qint64(proxyId));
    // The main service opens only links with a scheme the application allows
    // (tg among them) and ignores text that is no link.
    if (!url.isEmpty()) m_root.locator().get<MainService>()->openExternalUrl(url);
}
