/*
 * Turns members of the application's enumerations and the shared ones into text the user sees,
 * read from an AppLocalizations catalogue. Each function keeps a static table of pointers to the
 * catalogue's text getters, in the enumeration's index order, and hands it to pick, which calls
 * the getter at the member's index on the catalogue given. Nothing is cached, so after a language
 * switch a call with the new catalogue is enough. Adding, removing or reordering a member means
 * changing its table here as well; otherwise the titles shift, or at() throws.
 */
#include "universal_app_tavrinor/app/logic/enums/enum_titles.h"

#include <array>

namespace {

using Text = QString (AppLocalizations::*)() const;

// Indexes by the member's underlying value, so table position i must hold the text of the member
// whose value is i. at() throws std::out_of_range for a value at or past N instead of reading
// outside the table. The pointer to member is applied to `l` and called: SettingsBloks::faq (value
// 9) calls l.settingsBloksFaq().
template <typename E, std::size_t N>
QString pick(const std::array<Text, N> &texts, E value, const AppLocalizations &l) {
    return (l.*texts.at(static_cast<std::size_t>(value)))();
}

using L = AppLocalizations;

}  // namespace

QString title(SettingsBloks value, const AppLocalizations &l) {
    // The size must equal the member count of SettingsBloks in app_enums.h, and the entries must
    // follow its order.
    static constexpr std::array<Text, 17> texts{
        &L::settingsBloksAccount,
        &L::settingsBloksLogin,
        &L::settingsBloksCheckSpeed,
        &L::settingsBloksCheckProxy,
        &L::settingsBloksPartnerProgram,
        &L::settingsBloksTypeProxy,
        &L::settingsBloksSettingsNotifications,
        &L::settingsBloksAcceptIp,
        &L::settingsBloksTags,
        &L::settingsBloksFaq,
        &L::settingsBloksFeedback,
        &L::settingsBloksLanguage,
        &L::settingsBloksLogs,
        &L::settingsBloksMorePossibilities,
        &L::settingsBloksChangePassword,
        &L::settingsBloksResultCheckProxy,
        &L::settingsBloksResultCheckSpeed,
    };
    return pick(texts, value, l);
}

QString title(PersonalDesktopSettings value, const AppLocalizations &l) {
    static constexpr std::array<Text, 4> texts{&L::personalDesktopSettingsOperations,
                                               &L::personalDesktopSettingsAccount, &L::personalDesktopSettingsLogout,
                                               &L::personalDesktopSettingsDeleteAccount};
    return pick(texts, value, l);
}

// Two tables in ActionWithProxy order: forAll holds the menu texts for all selected proxies, and
// forOne holds the ForProxy texts for a single proxy.
QString title(ActionWithProxy value, const AppLocalizations &l, bool isForAllProxy) {
    static constexpr std::array<Text, 5> forAll{&L::actionWithProxyNotes, &L::actionWithProxyChangeType,
                                                &L::actionWithProxyAutoExtend, &L::actionWithProxyExtend,
                                                &L::actionWithProxyMoreDetails};
    static constexpr std::array<Text, 5> forOne{
        &L::actionWithProxyNotesForProxy, &L::actionWithProxyChangeTypeForProxy, &L::actionWithProxyAutoExtendForProxy,
        &L::actionWithProxyExtendForProxy, &L::actionWithProxyMoreDetailsForProxy};
    // The header's default, isForAllProxy = true, picks forAll. For example, extend with false
    // gives l.actionWithProxyExtendForProxy().
    return pick(isForAllProxy ? forAll : forOne, value, l);
}

QString title(DateRangeEnum value, const AppLocalizations &l) {
    static constexpr std::array<Text, 3> texts{&L::dateRangeToday, &L::dateRangeThisWeek, &L::dateRangeThisMonth};
    return pick(texts, value, l);
}

QString title(IpType value, const AppLocalizations &l) {
    static constexpr std::array<Text, 2> texts{&L::ipTypeDedicated, &L::ipTypeShared};
    return pick(texts, value, l);
}

QString title(StatusProxy value, const AppLocalizations &l) {
    static constexpr std::array<Text, 4> texts{&L::statusProxyActive, &L::statusProxyExpired, &L::statusProxyInactive,
                                               &L::statusProxyDeleted};
    return pick(texts, value, l);
}

QString title(LocalProxyAuthenticationMethod value, const AppLocalizations &l) {
    static constexpr std::array<Text, 4> texts{&L::localProxyAuthIpAddress, &L::localProxyAuthCredentials,
                                               &L::localProxyAuthBasicHttp, &L::localProxyAuthActiveDirectory};
    return pick(texts, value, l);
}

QString title(ProxyAnonymityLevel value, const AppLocalizations &l) {
    static constexpr std::array<Text, 4> texts{&L::anonymityHigh, &L::anonymityMedium, &L::anonymityLow,
                                               &L::anonymityUnknown};
    return pick(texts, value, l);
}

QString localName(SubscriptionType value, const AppLocalizations &l) {
    static constexpr std::array<Text, 4> texts{&L::subscriptionNameIpv4, &L::subscriptionNameIpv4vip,
                                               &L::subscriptionNameIpv6, &L::subscriptionNameMtproxy};
    return pick(texts, value, l);
}

// The members at index 1 and 2 both give subscriptionTitleDedicated, so two members share one
// subtitle.
QString title(SubscriptionType value, const AppLocalizations &l) {
    static constexpr std::array<Text, 4> texts{&L::subscriptionTitleShared, &L::subscriptionTitleDedicated,
                                               &L::subscriptionTitleDedicated, &L::subscriptionTitleMtproxy};
    return pick(texts, value, l);
}

// No table here: mtproxy has its own description, and every other member gets the shared proxy
// description, so new members need no change in this function.
QString description(SubscriptionType value, const AppLocalizations &l) {
    return value == SubscriptionType::mtproxy ? l.subscriptionDescriptionMtproxy() : l.subscriptionDescriptionProxy();
}

QString localizedTitle(SupportDepartmentType value, const AppLocalizations &l) {
    static constexpr std::array<Text, 5> texts{&L::supportDepartmentSupport, &L::supportDepartmentRefund,
                                               &L::supportDepartmentRecommendation, &L::supportDepartmentAdministration,
                                               &L::supportDepartmentIndividualServers};
    return pick(texts, value, l);
}

// An alias of localizedTitle, so both overloads give a department the same name.
QString title(SupportDepartmentType value, const AppLocalizations &l) { return localizedTitle(value, l); }

// Uses the same department order as localizedTitle. The fifth entry reuses
// supportDepartmentIndividualServers, so that department's feedback subject is the same as its
// name.
QString feedbackTitle(SupportDepartmentType value, const AppLocalizations &l) {
    static constexpr std::array<Text, 5> texts{&L::feedbackSubjectSupport, &L::feedbackSubjectRefund,
                                               &L::feedbackSubjectRecommendation, &L::feedbackSubjectAdministration,
                                               &L::supportDepartmentIndividualServers};
    return pick(texts, value, l);
}
