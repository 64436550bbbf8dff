#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "shared/enums/state_proxy.h"

class AppLocalizations;

// What the current proxy card under the connect button shows, decided from
// the proxy store's values without a window: the status block, whether the
// protocol bar and the card below it are shown, and what the card offers.
namespace CurrentProxyRules {
Q_NAMESPACE

// The card's offer when there is nothing to connect through.
enum class CardAction { select, addProxy, buyProxy };
Q_ENUM_NS(CardAction)

// What the card's body holds.
enum class CardBody {
    none,           // no card
    actions,        // the action block (and the second "Add proxy" block when asked)
    remoteSummary,  // the chosen bought proxy, with the time strip under it
    localSummary,   // the chosen own proxy
};
Q_ENUM_NS(CardBody)

// The store's values the card decides on.
struct CardFacts {
    StateProxy state = StateProxy::disabled;
    bool isGuest = false;
    bool usesLocalProxy = false;
    bool hasAvailableProxies = false;
    bool hasSelectedProxy = false;
    // Whether the chosen bought proxy, and the chosen own proxy, have a record.
    bool hasRemoteRecord = false;
    bool hasLocalRecord = false;
    // How many protocols the chosen proxy offers (the store's
    // availableProtocolsForCurrent).
    qsizetype protocolCount = 0;
};

struct CardLayout {
    Q_GADGET
    QML_VALUE_TYPE(cardLayout)
    Q_PROPERTY(bool nothingChosen MEMBER nothingChosen)
    Q_PROPERTY(bool cardShown MEMBER cardShown)
    Q_PROPERTY(bool secondAddShown MEMBER secondAddShown)
    Q_PROPERTY(CurrentProxyRules::CardAction action MEMBER action)
    Q_PROPERTY(CurrentProxyRules::CardBody body MEMBER body)
    Q_PROPERTY(bool pickerShown MEMBER pickerShown)
public:
    bool nothingChosen = true;
    bool cardShown = false;
    bool secondAddShown = false;
    CardAction action = CardAction::buyProxy;
    CardBody body = CardBody::none;
    bool pickerShown = false;

    friend bool operator==(const CardLayout &, const CardLayout &) = default;
};

// A chosen source without its record (an own proxy chosen whose row is gone)
// counts as nothing chosen: the card offers the next step instead of a
// summary it has nothing for. The protocol bar follows the store's protocols
// of the chosen proxy, whatever the source.
CardLayout cardLayout(const CardFacts &facts);

QString actionLabel(CardAction action, const AppLocalizations &texts);

// The status dot's glow: the two colours of its gradient.
struct DotColors {
    QColor inner;
    QColor outer;
};
DotColors statusDotColors(StateProxy state);

// "Connected" while on, else "No connection".
QString statusTitle(StateProxy state, const AppLocalizations &texts);

// The line under the title: a connect failure in red while off, else the
// store's subtitle in grey.
struct StatusLine {
    Q_GADGET
    QML_VALUE_TYPE(statusLine)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isError MEMBER isError)
    Q_PROPERTY(QColor color MEMBER color)
public:
    QString text;
    bool isError = false;
    QColor color;
};
StatusLine statusLine(StateProxy state, const QString &connectErrorMessage, const QString &statusSubtitle);

// The speed at the right of the status block: empty without a speed.
QString speedText(const std::optional<QString> &connectionSpeed, const AppLocalizations &texts);

// The protocol bar: hidden while disabled or without protocols; dimmed and
// deaf to taps while a connect or disconnect runs; latencies and the test
// button only while connected.
bool pickerVisible(StateProxy state, qsizetype protocolCount);
bool pickerInteractive(StateProxy state);
constexpr double kPickerPendingOpacity = 0.55;
bool pickerShowsLatency(StateProxy state);

// A protocol's measured latency as its cell shows it. `latencyMs` is none
// while nothing was measured; 0 means the test had no answer.
struct LatencyLook {
    Q_GADGET
    QML_VALUE_TYPE(latencyLook)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor color MEMBER color)
public:
    QString text;
    QColor color;
};
LatencyLook latencyLook(std::optional<qint64> latencyMs, bool isTesting, const AppLocalizations &texts);

// The protocol's name: white for the one in use, grey for the others.
QColor protocolColor(bool inUse);

}  // namespace CurrentProxyRules
