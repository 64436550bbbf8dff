/*
 * Turns the proxy store's status hints and connect-error reasons into words in the current
 * language. Each is looked up in a table of AppLocalizations member-function pointers indexed by
 * the enumeration's value. The static_asserts tie each table's size to its enumeration, so adding
 * an enumerator without a table entry stops the build.
 */
#include "universal_app_tavrinor/app/logic/proxy/proxy_messages.h"

#include <iterator>

#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

using Words = QString (AppLocalizations::*)() const;

// In the order of the enumerations.
constexpr Words kHintWords[] = {&AppLocalizations::proxyStatusConnectionSpeed,
                                &AppLocalizations::proxyStatusTapToConnect, &AppLocalizations::proxyStatusAddProxy,
                                &AppLocalizations::proxyStatusPurchaseProxy};
// purchaseProxy is the last hint, so the table must hold exactly one entry per enumerator.
static_assert(std::size(kHintWords) == std::size_t(ProxyStatusHint::purchaseProxy) + 1);

// Entry 0 is Reason::none, which has no words. The table ends just before Reason::given, whose
// words travel in the error itself.
constexpr Words kReasonWords[] = {nullptr,
                                  &AppLocalizations::proxyConnectionFailed,
                                  &AppLocalizations::proxyLocalPasswordNotFound,
                                  &AppLocalizations::proxyNoProxiesAvailable,
                                  &AppLocalizations::proxyNoAvailableProtocol,
                                  &AppLocalizations::proxyProtocolActivationFailed,
                                  &AppLocalizations::proxyOutboundSwitchFailed};
// The size equals given's index, which means one entry for every reason that precedes it.
static_assert(std::size(kReasonWords) == std::size_t(ProxyConnectError::Reason::given));

}  // namespace

QString proxyStatusHintText(ProxyStatusHint hint, const AppLocalizations &texts) {
    return (texts.*kHintWords[std::size_t(hint)])();
}

QString ProxyConnectError::textIn(const AppLocalizations &texts) const {
    // This check must come before indexing, because given lies one past the table's end.
    if (reason == Reason::given) return text;
    const Words words = kReasonWords[std::size_t(reason)];
    // The null entry for none yields an empty string.
    return words ? (texts.*words)() : QString();
}
