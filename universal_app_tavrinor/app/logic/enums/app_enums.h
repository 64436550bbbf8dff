#pragma once

#include <QList>
#include <QMetaEnum>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The application's own enumerations, in index order. QML reaches them as
// `AppEnums.SettingsBloks.faq`; the payload tables are in app_enum_payloads.h,
// the titles in enum_titles.h.
namespace AppEnums {
Q_NAMESPACE
QML_ELEMENT
// Several enumerations share member names (account, login, ...): QML names
// them only with their enumeration.
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

// Error codes of the sign-in, registration and password-recovery requests.
enum class AuthErrorCode {
    emailInvalid,
    userExistsEmail,
    passwordResetInvalidToken,
    passwordResetCodeLimitExceeded,
    passwordResetInvalidPassword,
    passwordResetFailed,
    passwordResetInvalidCode,
    passwordResetInvalidCodeFinal,
    userInactive,
    invalidCredentials,
};
Q_ENUM_NS(AuthErrorCode)

// The interface languages.
enum class LocaleEnum { ru, en };
Q_ENUM_NS(LocaleEnum)

// The blocks of the settings area (spelled so).
enum class SettingsBloks {
    account,
    login,
    checkSpeed,
    checkProxy,
    partnerProgram,
    typeProxy,
    settingsNotifications,
    acceptIp,
    tags,
    faq,
    feedback,
    language,
    logs,
    morePossibilities,
    changePassword,
    resultCheckProxy,
    resultCheckSpeed,
};
Q_ENUM_NS(SettingsBloks)

// The entries of the desktop personal area.
enum class PersonalDesktopSettings { operations, account, logout, deleteAccount };
Q_ENUM_NS(PersonalDesktopSettings)

// The actions of the proxy menu, for one proxy or for all selected proxies.
enum class ActionWithProxy { notes, changeType, autoExtend, extend, moreDetails };
Q_ENUM_NS(ActionWithProxy)

// The preset ranges of the date filters.
enum class DateRangeEnum { today, thisWeek, thisMonth };
Q_ENUM_NS(DateRangeEnum)

// The view shown by the sign-in flow.
enum class VariationAuthFlowScreen { login, registration, recoveryPassword, enterCode };
Q_ENUM_NS(VariationAuthFlowScreen)

// The mode of the ticket workspace.
enum class TicketUiMode { create, details };
Q_ENUM_NS(TicketUiMode)

// The rating of a speed-test figure.
enum class StateProgressIndicator { good, normal, bad };
Q_ENUM_NS(StateProgressIndicator)

// The form factor, fixed once at start (the operating system, AppOS, is in
// app_platform_config.h: its member `linux` is a macro for moc).
enum class AppFormFactor { phone, desktop };
Q_ENUM_NS(AppFormFactor)

enum class TypeSecondaryMenuOverview { none };
Q_ENUM_NS(TypeSecondaryMenuOverview)

}  // namespace AppEnums

using AuthErrorCode = AppEnums::AuthErrorCode;
using LocaleEnum = AppEnums::LocaleEnum;
using SettingsBloks = AppEnums::SettingsBloks;
using PersonalDesktopSettings = AppEnums::PersonalDesktopSettings;
using ActionWithProxy = AppEnums::ActionWithProxy;
using DateRangeEnum = AppEnums::DateRangeEnum;
using VariationAuthFlowScreen = AppEnums::VariationAuthFlowScreen;
using TicketUiMode = AppEnums::TicketUiMode;
using StateProgressIndicator = AppEnums::StateProgressIndicator;
using AppFormFactor = AppEnums::AppFormFactor;
using TypeSecondaryMenuOverview = AppEnums::TypeSecondaryMenuOverview;

// Every member of one of these enumerations, in index order.
template <typename E>
QList<E> appEnumValues() {
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    QList<E> values;
    for (int i = 0; i < meta.keyCount(); ++i) values.append(static_cast<E>(meta.value(i)));
    return values;
}

// The text form of a member: "SettingsBloks.account".
template <typename E>
QString appEnumText(E value) {
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    return QLatin1String(meta.enumName()) + QLatin1Char('.') + QLatin1String(meta.valueToKey(static_cast<int>(value)));
}
