#include "universal_app_tavrinor/app/logic/proxy/proxy_messages.h"

#include "universal_app_tavrinor/i18n/app_localizations.h"

QString proxyStatusHintText(ProxyStatusHint hint, const AppLocalizations &texts) {
    switch (hint) {
        case ProxyStatusHint::connectionSpeed:
            return texts.proxyStatusConnectionSpeed();
        case ProxyStatusHint::tapToConnect:
            return texts.proxyStatusTapToConnect();
        case ProxyStatusHint::addProxy:
            return texts.proxyStatusAddProxy();
        case ProxyStatusHint::purchaseProxy:
            return texts.proxyStatusPurchaseProxy();
    }
    return {};
}

QString ProxyConnectError::textIn(const AppLocalizations &texts) const {
    switch (reason) {
        case Reason::none:
            return {};
        case Reason::connectionFailed:
            return texts.proxyConnectionFailed();
        case Reason::localPasswordNotFound:
            return texts.proxyLocalPasswordNotFound();
        case Reason::noProxiesAvailable:
            return texts.proxyNoProxiesAvailable();
        case Reason::noAvailableProtocol:
            return texts.proxyNoAvailableProtocol();
        case Reason::protocolActivationFailed:
            return texts.proxyProtocolActivationFailed();
        case Reason::outboundSwitchFailed:
            return texts.proxyOutboundSwitchFailed();
        case Reason::given:
            return text;
    }
    return {};
}
