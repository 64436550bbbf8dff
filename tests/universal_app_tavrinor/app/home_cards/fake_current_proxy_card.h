#pragma once

#include <QStringList>
#include <QVariantMap>

#include "universal_app_tavrinor/app/home/current_proxy_card.h"

// The current proxy card over values a test sets instead of a proxy store;
// the card's actions recorded in order ("panel /my_proxy", "switchTab 1
// /subsriptions", "selectProtocol socks", "testLatency", "tapMainButton").
class FakeCurrentProxyCard : public CurrentProxyCard {
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
public:
    using CurrentProxyCard::CurrentProxyCard;

    // The store's values by name: state ("on", "off", "disabled",
    // "pending"), isInitProxy, isGuest, usesLocalProxy, hasAvailableProxies,
    // hasSelectedProxy, displayedIp, displayedCountryCode, connectErrorMessage
    // (shown as given), statusSubtitle (the English words of a
    // ProxyStatusHint), connectionSpeed
    // (absent: none), proxy {id, ip, countryId, ipType, ipVersion, dateEnd},
    // localProxy {localId, name, host, protocol, countryCode} (absent: none),
    // protocols (names), latencies (-1: none), effectiveProtocol (a name),
    // isTestingLatency. Absent values take their defaults.
    Q_INVOKABLE void setValues(const QVariantMap &values);
    static CurrentProxySnapshot snapshotOf(const QVariantMap &values);

    QStringList calls() const { return m_calls; }
    Q_INVOKABLE void clearCalls() {
        m_calls.clear();
        emit callsChanged();
    }

    // Makes the type known to QML tests as TavrinorTest.FakeCurrentProxyCard.
    static void registerForQml();

signals:
    void callsChanged();

protected:
    void openPanelPage(const QString &name) override { record(QStringLiteral("panel ") + name); }
    void switchTab(int index, const QString &path) override {
        record(QStringLiteral("switchTab %1 %2").arg(index).arg(path));
    }
    void storeSelectProtocol(TypeProxyEnum protocol) override {
        record(QStringLiteral("selectProtocol ") + enumName(protocol));
    }
    void storeTestLatency() override { record(QStringLiteral("testLatency")); }
    void storeTapMainButton() override { record(QStringLiteral("tapMainButton")); }

private:
    void record(const QString &call) {
        m_calls << call;
        emit callsChanged();
    }
    QStringList m_calls;
};
