/*
 * Pure decisions for the current proxy card, made from CardFacts and StateProxy without a window
 * or a store: the card's layout, the action label, the status dot and status line, the speed text,
 * and the protocol bar's visibility and latency look. cardLayout works out nothingChosen first;
 * cardShown, secondAddShown and body all build on it, while pickerShown uses only whether a choice
 * exists.
 */
#include "universal_app_tavrinor/app/home/current_proxy_rules.h"

#include "universal_app_tavrinor/app/theme/app_theme.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace CurrentProxyRules {

CardLayout cardLayout(const CardFacts &facts) {
    CardLayout layout;
    // Nothing chosen: disabled, no choice at all, or a choice whose record is gone.
    const bool noChoice = facts.state == StateProxy::disabled || !facts.hasSelectedProxy;
    // Checks the record of the source in use. A chosen own proxy whose local record is gone counts
    // as nothing chosen, even when a bought record exists.
    const bool recordMissing = facts.usesLocalProxy ? !facts.hasLocalRecord : !facts.hasRemoteRecord;
    layout.nothingChosen = noChoice || recordMissing;
    // Example: a non-guest with no available proxies and nothing chosen sees the card, with
    // secondAddShown true and action buyProxy.
    layout.cardShown = facts.isGuest || facts.hasAvailableProxies || layout.nothingChosen;
    layout.secondAddShown = !facts.isGuest && !facts.hasAvailableProxies && layout.nothingChosen;
    // Priority: available proxies lead to select; otherwise a guest gets addProxy and anyone else
    // buyProxy.
    layout.action = facts.hasAvailableProxies ? CardAction::select
                    : facts.isGuest           ? CardAction::addProxy
                                              : CardAction::buyProxy;
    if (!layout.cardShown)
        layout.body = CardBody::none;
    else if (layout.nothingChosen)
        layout.body = CardBody::actions;
    else
        layout.body = facts.usesLocalProxy ? CardBody::localSummary : CardBody::remoteSummary;
    // Uses noChoice, not recordMissing, so the protocol bar can show while the card body offers
    // actions for a missing record.
    layout.pickerShown = !noChoice && facts.protocolCount > 0;
    return layout;
}

QString actionLabel(CardAction action, const AppLocalizations &texts) {
    switch (action) {
        case CardAction::select:
            return texts.cardActionSelect();
        case CardAction::addProxy:
            return texts.cardActionAddProxy();
        case CardAction::buyProxy:
            return texts.cardActionBuyProxy();
    }
    // Reached only for a value outside the enum's cases, which gets an empty label.
    return {};
}

DotColors statusDotColors(StateProxy state) {
    switch (state) {
        case StateProxy::on:
            return {QColor(0x9B, 0xFF, 0x00), QColor(0x93, 0xDE, 0x1E)};
        case StateProxy::disabled:
            return {QColor(0xFF, 0xB8, 0x00), QColor(0xDE, 0xB4, 0x1E)};
        case StateProxy::off:
        case StateProxy::pending:
            break;
    }
    // Off and pending share this pair, as does any value outside the listed states.
    return {QColor(0xFB, 0x3B, 0x3B), QColor(0xFF, 0x3F, 0x3F)};
}

QString statusTitle(StateProxy state, const AppLocalizations &texts) {
    return state == StateProxy::on ? texts.cardStatusConnected() : texts.cardStatusNoConnection();
}

StatusLine statusLine(StateProxy state, const QString &connectErrorMessage, const QString &statusSubtitle) {
    // An error shows only while off and non-empty; while pending, the subtitle is shown even if an
    // error message exists.
    if (state == StateProxy::off && !connectErrorMessage.isEmpty())
        return {connectErrorMessage, true, QColor(0xE2, 0x3A, 0x3A)};
    return {statusSubtitle, false, AppTheme::secondaryText()};
}

QString speedText(const std::optional<QString> &connectionSpeed, const AppLocalizations &texts) {
    return connectionSpeed ? texts.cardSpeed(*connectionSpeed) : QString();
}

bool pickerVisible(StateProxy state, qsizetype protocolCount) {
    return state != StateProxy::disabled && protocolCount > 0;
}

bool pickerInteractive(StateProxy state) { return state != StateProxy::pending; }

bool pickerShowsLatency(StateProxy state) { return state == StateProxy::on; }

LatencyLook latencyLook(std::optional<qint64> latencyMs, bool isTesting, const AppLocalizations &texts) {
    const QColor grey = AppTheme::secondaryText();
    // No measurement yet: testing or unknown text, in grey.
    if (!latencyMs) return {isTesting ? texts.cardLatencyTesting() : texts.cardLatencyUnknown(), grey};
    const qint64 ms = *latencyMs;
    // Zero or a negative value means the test had no answer, so it shows as a timeout.
    if (ms <= 0) return {texts.cardLatencyTimeout(), grey};
    // Example: 250 ms is not under 100 but is under 300, so the cell shows cardLatencyMs("250") in
    // the warning colour.
    const QColor color = ms < 100 ? AppTheme::success() : ms < 300 ? AppTheme::warning() : AppTheme::error();
    return {texts.cardLatencyMs(QString::number(ms)), color};
}

QColor protocolColor(bool inUse) { return inUse ? QColor(Qt::white) : AppTheme::secondaryText(); }

}  // namespace CurrentProxyRules
