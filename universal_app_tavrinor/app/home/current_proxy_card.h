#pragma once

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "domain/entities/local_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "shared/enums/state_proxy.h"
#include "shared/enums/type_proxy_enum.h"
#include "universal_app_tavrinor/app/home/current_proxy_rules.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_messages.h"

class AppLocalizations;
class MainStore;
class ProxyStore;
class Tr;
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/main/main_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/proxy/proxy_store.h")

// The proxy store's values that the current proxy card and its protocol bar
// show, taken together.
struct CurrentProxySnapshot {
    StateProxy state = StateProxy::disabled;
    bool isInitProxy = false;
    bool isGuest = false;
    bool usesLocalProxy = false;
    bool hasAvailableProxies = false;
    bool hasSelectedProxy = false;
    // The exit address above the connect button and its country code.
    QString displayedIp{};
    QString displayedCountryCode{};
    // Which error and which hint apply; the card words them when it shows them.
    ProxyConnectError connectError{};
    ProxyStatusHint statusHint = ProxyStatusHint::purchaseProxy;
    std::optional<QString> connectionSpeed{};
    ProxyModel currentProxy{};
    std::optional<LocalProxyModel> currentLocalProxy{};
    // The chosen proxy's protocols, in their order, with the last measured
    // latency of each (none: not measured).
    QList<TypeProxyEnum> protocols{};
    QList<std::optional<qint64>> latencies{};
    TypeProxyEnum effectiveProtocol = TypeProxyEnum::none;
    bool isTestingLatency = false;

    static CurrentProxySnapshot of(const ProxyStore &store);
    CurrentProxyRules::CardFacts facts() const;
    friend bool operator==(const CurrentProxySnapshot &, const CurrentProxySnapshot &) = default;
};

// One cell of the protocol bar.
struct ProtocolCell {
    Q_GADGET
    QML_VALUE_TYPE(protocolCell)
    Q_PROPERTY(int protocol MEMBER protocol)  // a TypeProxyEnum value
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool inUse MEMBER inUse)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QString latencyText MEMBER latencyText)
    Q_PROPERTY(QColor latencyColor MEMBER latencyColor)
public:
    int protocol = 0;
    QString label;
    bool inUse = false;
    QColor color;
    QString latencyText;
    QColor latencyColor;
    friend bool operator==(const ProtocolCell &, const ProtocolCell &) = default;
};

// The chosen bought proxy as a row of its list shows it (the same names as
// the list's roles); empty while the card shows none.
struct CurrentProxyRow {
    Q_GADGET
    QML_VALUE_TYPE(currentProxyRow)
    Q_PROPERTY(qint64 proxyId MEMBER proxyId)
    Q_PROPERTY(QString ip MEMBER ip)
    Q_PROPERTY(QString countryId MEMBER countryId)
    Q_PROPERTY(QString ipType MEMBER ipType)
    Q_PROPERTY(QString ipVersion MEMBER ipVersion)
    Q_PROPERTY(QString dateEnd MEMBER dateEnd)
public:
    qint64 proxyId = 0;
    QString ip;
    QString countryId;
    QString ipType;  // the enumeration's name ("shared")
    QString ipVersion;
    QString dateEnd;
    friend bool operator==(const CurrentProxyRow &, const CurrentProxyRow &) = default;
};

// The chosen own proxy as a row of its list shows it; empty while none is shown.
struct CurrentLocalProxyRow {
    Q_GADGET
    QML_VALUE_TYPE(currentLocalProxyRow)
    Q_PROPERTY(qint64 localId MEMBER localId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString host MEMBER host)
    Q_PROPERTY(QString protocol MEMBER protocol)
    Q_PROPERTY(QString countryCode MEMBER countryCode)
public:
    qint64 localId = 0;
    QString name;
    QString host;
    QString protocol;  // the enumeration's name ("socks")
    QString countryCode;
    friend bool operator==(const CurrentLocalProxyRow &, const CurrentLocalProxyRow &) = default;
};

// What the home page's current proxy card and protocol bar read and do: the
// proxy store's values turned into texts, colours and flags (the rules are
// CurrentProxyRules), and the card's actions; the home page reads the exit
// address and the connection state above the card through it too, and taps
// the connect button through it. It follows the store's change signals, so
// every change of a value the card shows emits `changed` once. The home page
// wires it in QML:
//     CurrentProxyCard { proxyStore: page.store; mainStore: page.mainStore }
// Without a proxy store nothing is chosen and its actions do nothing. Secrets never reach QML: the current
// proxy goes out as the list's row roles.
class CurrentProxyCard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(ProxyStore *proxyStore READ proxyStore WRITE setProxyStore NOTIFY storesChanged)
    Q_PROPERTY(MainStore *mainStore READ mainStore WRITE setMainStore NOTIFY storesChanged)

    Q_PROPERTY(bool isInitProxy READ isInitProxy NOTIFY changed)
    Q_PROPERTY(StateProxy stateProxy READ stateProxy NOTIFY changed)
    // The exit address above the connect button.
    Q_PROPERTY(QString displayedIp READ displayedIp NOTIFY changed)
    Q_PROPERTY(QString displayedCountryCode READ displayedCountryCode NOTIFY changed)
    // The status block.
    Q_PROPERTY(QColor dotInner READ dotInner NOTIFY changed)
    Q_PROPERTY(QColor dotOuter READ dotOuter NOTIFY changed)
    Q_PROPERTY(QString statusTitle READ statusTitle NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY changed)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY changed)
    Q_PROPERTY(QString speedText READ speedText NOTIFY changed)
    // The card under it.
    Q_PROPERTY(bool nothingChosen READ nothingChosen NOTIFY changed)
    Q_PROPERTY(bool cardShown READ cardShown NOTIFY changed)
    Q_PROPERTY(bool showsActions READ showsActions NOTIFY changed)
    Q_PROPERTY(bool secondAddShown READ secondAddShown NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(QString addProxyLabel READ addProxyLabel NOTIFY changed)
    Q_PROPERTY(bool showsRemoteSummary READ showsRemoteSummary NOTIFY changed)
    Q_PROPERTY(bool showsLocalSummary READ showsLocalSummary NOTIFY changed)
    // The chosen proxies as rows of their lists show them (the same role names).
    Q_PROPERTY(CurrentProxyRow currentProxy READ currentProxyRow NOTIFY changed)
    Q_PROPERTY(CurrentLocalProxyRow currentLocalProxy READ currentLocalProxyRow NOTIFY changed)
    // "12 days 5 hours" until the bought proxy ends, worked out when read.
    Q_PROPERTY(QString timeLeft READ timeLeft NOTIFY changed)
    // The protocol bar.
    Q_PROPERTY(bool pickerShown READ pickerShown NOTIFY changed)
    Q_PROPERTY(bool pickerInteractive READ pickerInteractive NOTIFY changed)
    Q_PROPERTY(double pickerOpacity READ pickerOpacity NOTIFY changed)
    Q_PROPERTY(bool showsLatency READ showsLatency NOTIFY changed)
    Q_PROPERTY(bool isTestingLatency READ isTestingLatency NOTIFY changed)
    // One ProtocolCell per protocol, in the proxy's order.
    Q_PROPERTY(QVariantList protocolCells READ protocolCellValues NOTIFY changed)
    Q_PROPERTY(QString testLatencyTooltip READ testLatencyTooltip NOTIFY changed)

public:
    explicit CurrentProxyCard(QObject *parent = nullptr);

    ProxyStore *proxyStore() const;
    void setProxyStore(ProxyStore *store);
    MainStore *mainStore() const;
    void setMainStore(MainStore *store);

    const CurrentProxySnapshot &snapshot() const { return m_snapshotValue; }
    CurrentProxyRules::CardLayout layout() const { return CurrentProxyRules::cardLayout(m_snapshotValue.facts()); }
    // The texts of the card: the engine's current language in QML, else
    // the ones set (English by default).
    const AppLocalizations &texts() const;
    void setTexts(const AppLocalizations &texts);

    bool isInitProxy() const { return m_snapshotValue.isInitProxy; }
    StateProxy stateProxy() const { return m_snapshotValue.state; }
    QString displayedIp() const { return m_snapshotValue.displayedIp; }
    QString displayedCountryCode() const { return m_snapshotValue.displayedCountryCode; }
    QColor dotInner() const;
    QColor dotOuter() const;
    QString statusTitle() const;
    QString statusText() const;
    bool statusIsError() const;
    QColor statusColor() const;
    QString speedText() const;
    bool nothingChosen() const { return layout().nothingChosen; }
    bool cardShown() const { return layout().cardShown; }
    bool showsActions() const { return layout().body == CurrentProxyRules::CardBody::actions; }
    bool secondAddShown() const { return layout().secondAddShown; }
    QString actionLabel() const;
    QString addProxyLabel() const;
    bool showsRemoteSummary() const { return layout().body == CurrentProxyRules::CardBody::remoteSummary; }
    bool showsLocalSummary() const { return layout().body == CurrentProxyRules::CardBody::localSummary; }
    CurrentProxyRow currentProxyRow() const;
    CurrentLocalProxyRow currentLocalProxyRow() const;
    QString timeLeft() const;
    bool pickerShown() const;
    bool pickerInteractive() const { return CurrentProxyRules::pickerInteractive(m_snapshotValue.state); }
    double pickerOpacity() const { return pickerInteractive() ? 1.0 : CurrentProxyRules::kPickerPendingOpacity; }
    bool showsLatency() const { return CurrentProxyRules::pickerShowsLatency(m_snapshotValue.state); }
    bool isTestingLatency() const { return m_snapshotValue.isTestingLatency; }
    QList<ProtocolCell> protocolCells() const;
    QVariantList protocolCellValues() const;
    QString testLatencyTooltip() const;

    // A tap on the connect button: the store decides what it does.
    Q_INVOKABLE void tapMainButton();
    // The card's action: the proxy list, a new own proxy or the Buy tab.
    Q_INVOKABLE void runAction();
    // The second block: a new own proxy.
    Q_INVOKABLE void addProxy();
    // A tap on a protocol's cell (a TypeProxyEnum value); none while pending.
    Q_INVOKABLE void selectProtocol(int protocol);
    Q_INVOKABLE void testLatency();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void storesChanged();
    void changed();

protected:
    // The store's values as given, instead of following a store (a test's fake).
    void setSnapshot(const CurrentProxySnapshot &snapshot);
    // Where the actions go (a test's fake records them).
    virtual void openPanelPage(const QString &name);
    virtual void switchTab(int index, const QString &path);
    virtual void storeSelectProtocol(TypeProxyEnum protocol);
    virtual void storeTestLatency();
    virtual void storeTapMainButton();

private slots:
    void readStoreLater();

private:
    void followStore();
    CurrentProxyRules::StatusLine currentStatusLine() const;
    void apply(CurrentProxySnapshot snapshot);
    void readStore();

    QPointer<ProxyStore> m_proxyStore;
    QPointer<MainStore> m_mainStore;
    QMetaObject::Connection m_storeGone;
    QList<QMetaObject::Connection> m_storeSignals;
    CurrentProxySnapshot m_snapshotValue;
    bool m_applyQueued = false;
    const AppLocalizations *m_texts = nullptr;
    QPointer<Tr> m_tr;
};
