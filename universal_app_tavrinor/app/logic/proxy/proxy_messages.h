#pragma once

#include <QObject>
#include <QString>

#include "shared/enum_traits.h"

class AppLocalizations;

// Which line the proxy store has for under the connect button; the screen
// words it in the language shown at that moment.
namespace ProxyStatusHintEnum {
Q_NAMESPACE
enum class ProxyStatusHint { connectionSpeed, tapToConnect, addProxy, purchaseProxy };
Q_ENUM_NS(ProxyStatusHint)
}  // namespace ProxyStatusHintEnum

using ProxyStatusHintEnum::ProxyStatusHint;
TAVRINOR_ENUM_NAMES(ProxyStatusHint, connectionSpeed, tapToConnect, addProxy, purchaseProxy)

QString proxyStatusHintText(ProxyStatusHint hint, const AppLocalizations &texts);

// Why the last connect or switch failed, as the store knows it: one of its
// own reasons, worded when shown, or words it was handed (the engine's
// report, the share-link import's message), shown as they are.
struct ProxyConnectError {
    enum class Reason {
        none,
        connectionFailed,
        localPasswordNotFound,
        noProxiesAvailable,
        noAvailableProtocol,
        protocolActivationFailed,
        outboundSwitchFailed,
        // `text` says it.
        given,
    };
    Reason reason = Reason::none;
    QString text{};

    // Words handed over; empty words are no error.
    static ProxyConnectError given(const QString &words) {
        return words.isEmpty() ? ProxyConnectError{} : ProxyConnectError{Reason::given, words};
    }
    bool isNone() const { return reason == Reason::none; }
    // "" for none.
    QString textIn(const AppLocalizations &texts) const;
    friend bool operator==(const ProxyConnectError &, const ProxyConnectError &) = default;
};
