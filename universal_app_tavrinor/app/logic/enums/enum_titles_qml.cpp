/*
 * Backs the EnumTitles QML singleton. Each property getter walks the members of one enumeration
 * and maps them through a title function from enum_titles.h, using the catalogue that Tr holds at
 * that moment. The lists are rebuilt on every read. Tr's change signal is emitted again as
 * changed, so QML bindings read every property anew after a language switch.
 */
#include "universal_app_tavrinor/app/logic/enums/enum_titles_qml.h"

#include "universal_app_tavrinor/app/logic/enums/enum_titles.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/i18n/tr.h"

// Tr is held by reference and must outlive this object. Forwarding its changed signal is what
// refreshes all fourteen NOTIFY properties.
EnumTitles::EnumTitles(Tr &tr, QObject *parent) : QObject(parent), m_tr(tr) {
    connect(&m_tr, &Tr::changed, this, &EnumTitles::changed);
}

// Returns the instance that AppRoot keeps for this engine instead of building a new one, so QML
// and C++ share one Tr-bound object.
EnumTitles *EnumTitles::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).enumTitles(); }

// Position i of the result is the title of the i-th element of `values`. The catalogue is read
// again for each element, at the time of the call.
template <typename Values, typename Title>
QStringList EnumTitles::titles(const Values &values, Title &&titleOf) const {
    QStringList list;
    for (auto value : values) list.append(titleOf(value, m_tr.localizations()));
    return list;
}

namespace {
// An overload set cannot be passed as a callable; this lambda fixes the two-argument title
// overload for E.
template <typename E>
auto plainTitle() {
    return [](E value, const AppLocalizations &l) { return title(value, l); };
}
}  // namespace

QStringList EnumTitles::settingsBloks() const {
    return titles(appEnumValues<SettingsBloks>(), plainTitle<SettingsBloks>());
}
QStringList EnumTitles::personalDesktopSettings() const {
    return titles(appEnumValues<PersonalDesktopSettings>(), plainTitle<PersonalDesktopSettings>());
}
QStringList EnumTitles::actionsWithProxyForAll() const {
    return titles(appEnumValues<ActionWithProxy>(),
                  [](ActionWithProxy value, const AppLocalizations &l) { return title(value, l, true); });
}
// false selects the single-proxy texts; the list keeps the same order as actionsWithProxyForAll.
QStringList EnumTitles::actionsWithProxyForOne() const {
    return titles(appEnumValues<ActionWithProxy>(),
                  [](ActionWithProxy value, const AppLocalizations &l) { return title(value, l, false); });
}
QStringList EnumTitles::dateRanges() const {
    return titles(appEnumValues<DateRangeEnum>(), plainTitle<DateRangeEnum>());
}
QStringList EnumTitles::ipTypes() const { return titles(enumValues<IpType>(), plainTitle<IpType>()); }
QStringList EnumTitles::statusProxies() const { return titles(enumValues<StatusProxy>(), plainTitle<StatusProxy>()); }
QStringList EnumTitles::localProxyAuthenticationMethods() const {
    return titles(enumValues<LocalProxyAuthenticationMethod>(), plainTitle<LocalProxyAuthenticationMethod>());
}
QStringList EnumTitles::anonymityLevels() const {
    return titles(enumValues<ProxyAnonymityLevel>(), plainTitle<ProxyAnonymityLevel>());
}
// Short names, subtitles and descriptions come in three lists over the same SubscriptionType
// members, aligned by index.
QStringList EnumTitles::subscriptionNames() const {
    return titles(enumValues<SubscriptionType>(),
                  [](SubscriptionType value, const AppLocalizations &l) { return localName(value, l); });
}
QStringList EnumTitles::subscriptionTitles() const {
    return titles(enumValues<SubscriptionType>(), plainTitle<SubscriptionType>());
}
QStringList EnumTitles::subscriptionDescriptions() const {
    return titles(enumValues<SubscriptionType>(),
                  [](SubscriptionType value, const AppLocalizations &l) { return description(value, l); });
}
QStringList EnumTitles::supportDepartments() const {
    return titles(enumValues<SupportDepartmentType>(),
                  [](SupportDepartmentType value, const AppLocalizations &l) { return localizedTitle(value, l); });
}
QStringList EnumTitles::feedbackTitles() const {
    return titles(enumValues<SupportDepartmentType>(),
                  [](SupportDepartmentType value, const AppLocalizations &l) { return feedbackTitle(value, l); });
}
