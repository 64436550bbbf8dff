#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "domain/entities/proxy_model.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/settings/check_screen_states.h"

Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/billing/balance_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/billing/partner_program_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/settings/settings_store.h")

class BalanceStore;
class PartnerProgramStore;
class QQmlEngine;
class SettingsStore;
class ServiceLocator;

namespace partnertest {
class ScriptedPartnerRepository;
class ScriptedCheckRepository;
}  // namespace partnertest

// The speed page's view over values a test sets instead of the stores; its
// actions are recorded ("toggle 3", "start"), a toggle also ticks or
// unticks the row.
class FakeCheckSpeedScreenState : public CheckSpeedScreenState {
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY changed)
public:
    explicit FakeCheckSpeedScreenState(QObject *parent = nullptr);

    // isInitProxy, isLoading, selected (ids), proxies ([{id, ip, countryId,
    // ipType, ipVersion, dateEnd}]).
    Q_INVOKABLE void setValues(const QVariantMap &values);
    QStringList calls() const { return m_calls; }

    bool isInitProxy() const override { return m_isInitProxy; }
    QAbstractItemModel *proxyList() const override { return m_proxies.get(); }
    QVariantList selectedProxyIds() const override { return m_selected; }
    bool isLoading() const override { return m_isLoading; }
    void toggle(qint64 proxyId) override;
    void start() override;

private:
    bool m_isInitProxy = false;
    bool m_isLoading = false;
    QVariantList m_selected;
    std::unique_ptr<ListModel<ProxyModel>> m_proxies;
    QStringList m_calls;
};

// The stores of the partner page and the check pages over scripted
// repositories, for the pages' QML tests (TavrinorTest.PartnerCheckStores).
class PartnerCheckStores : public QObject {
    Q_OBJECT
public:
    explicit PartnerCheckStores(QQmlEngine *engine);
    ~PartnerCheckStores() override;

    // links, coupons, canCreate, couponPercent, totalIncome; holdLoads keeps
    // the first load running until releasePartnerLoads().
    Q_INVOKABLE PartnerProgramStore *newPartnerStore(const QVariantMap &values);
    Q_INVOKABLE void releasePartnerLoads();
    Q_INVOKABLE BalanceStore *newBalanceStore(double partnerBalance);
    // Over the run's services, its checks scripted here.
    Q_INVOKABLE SettingsStore *newSettingsStore();
    // [{host, port, valid, latencyUs, anonymity, protocol}] (enumeration names).
    Q_INVOKABLE void fillCheckResults(SettingsStore *store, const QVariantList &results);
    // [{id, ip, countryId, ping, download, upload}].
    Q_INVOKABLE void fillSpeedResults(SettingsStore *store, const QVariantList &results);

    static void registerForQml();

private:
    QQmlEngine *m_engine;
    std::shared_ptr<partnertest::ScriptedPartnerRepository> m_partner;
    std::shared_ptr<partnertest::ScriptedCheckRepository> m_checks;
    std::unique_ptr<ServiceLocator> m_domain;
    // Balance stores are shared (they may outlive a refresh).
    std::vector<std::shared_ptr<BalanceStore>> m_balanceStores;
};
