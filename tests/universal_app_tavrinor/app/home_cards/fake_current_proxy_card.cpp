/*
 * Test double for the current-proxy card: it builds a CurrentProxySnapshot from a loosely typed
 * QVariantMap and hands it to the card through setSnapshot, so tests and QML galleries can
 * describe the store's state with plain keys. Missing keys read as false, empty or zero, and a
 * name that is not an enum name falls back to a fixed default for its field. The type is also
 * registered for QML under TavrinorTest when the application object starts.
 */
#include "fake_current_proxy_card.h"

#include <QCoreApplication>
#include <QtQml/qqml.h>

#include "shared/enum_traits.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

CurrentProxySnapshot FakeCurrentProxyCard::snapshotOf(const QVariantMap &values) {
    CurrentProxySnapshot s;
    // A missing or unknown state name gives disabled, so a map without state describes a card with
    // nothing to connect through.
    s.state = enumFromName(values.value(QStringLiteral("state")).toString(), StateProxy::disabled);
    s.isInitProxy = values.value(QStringLiteral("isInitProxy")).toBool();
    s.isGuest = values.value(QStringLiteral("isGuest")).toBool();
    s.usesLocalProxy = values.value(QStringLiteral("usesLocalProxy")).toBool();
    s.hasAvailableProxies = values.value(QStringLiteral("hasAvailableProxies")).toBool();
    s.hasSelectedProxy = values.value(QStringLiteral("hasSelectedProxy")).toBool();
    s.displayedIp = values.value(QStringLiteral("displayedIp")).toString();
    s.displayedCountryCode = values.value(QStringLiteral("displayedCountryCode")).toString();
    // The words a test gives stand for themselves; the hint is the one
    // whose English words they are.
    s.connectError = ProxyConnectError::given(values.value(QStringLiteral("connectErrorMessage")).toString());
    const QString subtitle = values.value(QStringLiteral("statusSubtitle")).toString();
    // Each hint's English text is compared with the subtitle, and the last match wins because the
    // loop does not stop. A subtitle that matches none leaves statusHint at its default.
    for (ProxyStatusHint hint : enumValues<ProxyStatusHint>())
        if (proxyStatusHintText(hint, AppLocalizations::english()) == subtitle) s.statusHint = hint;
    // The speed is set only when the key is present, so an absent key leaves it unset rather than
    // an empty string.
    if (values.contains(QStringLiteral("connectionSpeed")))
        s.connectionSpeed = values.value(QStringLiteral("connectionSpeed")).toString();
    // A missing proxy reads as an empty map, so the record gets zero and empty values, with
    // dedicated and four as the enum fallbacks.
    const QVariantMap proxy = values.value(QStringLiteral("proxy")).toMap();
    s.currentProxy.id = proxy.value(QStringLiteral("id")).toLongLong();
    s.currentProxy.ip = proxy.value(QStringLiteral("ip")).toString();
    s.currentProxy.countryId = proxy.value(QStringLiteral("countryId")).toString();
    s.currentProxy.ipType = enumFromName(proxy.value(QStringLiteral("ipType")).toString(), IpType::dedicated);
    s.currentProxy.ipVersion = enumFromName(proxy.value(QStringLiteral("ipVersion")).toString(), IpVersion::four);
    s.currentProxy.dateEnd = proxy.value(QStringLiteral("dateEnd")).toString();
    // currentLocalProxy is set only when localProxy is given; otherwise it keeps its default.
    if (values.contains(QStringLiteral("localProxy"))) {
        const QVariantMap local = values.value(QStringLiteral("localProxy")).toMap();
        LocalProxyModel model;
        model.localId = local.value(QStringLiteral("localId")).toLongLong();
        model.name = local.value(QStringLiteral("name")).toString();
        model.host = local.value(QStringLiteral("host")).toString();
        model.protocol = enumFromName(local.value(QStringLiteral("protocol")).toString(), TypeProxyEnum::http);
        model.countryCode = local.value(QStringLiteral("countryCode")).toString();
        s.currentLocalProxy = model;
    }
    const QVariantList latencies = values.value(QStringLiteral("latencies")).toList();
    const QStringList protocols = values.value(QStringLiteral("protocols")).toStringList();
    // The protocol list drives the loop, so surplus latencies are ignored and missing ones count
    // as -1; any negative value becomes no measurement. For example, [http, socks, vless] with
    // [42, 0, -1] gives 42, 0 and nullopt.
    for (qsizetype i = 0; i < protocols.size(); ++i) {
        // Unknown names are kept as none rather than dropped, so protocols and latencies stay
        // index-aligned.
        s.protocols.append(enumFromName(protocols[i], TypeProxyEnum::none));
        const qint64 ms = i < latencies.size() ? latencies[i].toLongLong() : -1;
        s.latencies.append(ms < 0 ? std::nullopt : std::optional<qint64>(ms));
    }
    s.effectiveProtocol =
        enumFromName(values.value(QStringLiteral("effectiveProtocol")).toString(), TypeProxyEnum::none);
    s.isTestingLatency = values.value(QStringLiteral("isTestingLatency")).toBool();
    return s;
}

void FakeCurrentProxyCard::setValues(const QVariantMap &values) { setSnapshot(snapshotOf(values)); }

void FakeCurrentProxyCard::registerForQml() {
    qmlRegisterType<FakeCurrentProxyCard>("TavrinorTest", 1, 0, "FakeCurrentProxyCard");
}

namespace {
// In a QML test's executable the type is there before the first engine.
void registerFakeCurrentProxyCard() { FakeCurrentProxyCard::registerForQml(); }
}  // namespace
// The hook runs when the application object is constructed, so no test's main has to call
// registerForQml itself.
Q_COREAPP_STARTUP_FUNCTION(registerFakeCurrentProxyCard)
