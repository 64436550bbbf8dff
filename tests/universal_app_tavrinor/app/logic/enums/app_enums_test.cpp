/*
 * Checks the app's enum tables. It covers member counts and order, the "Type.member" text form,
 * and parsing of auth error codes and language codes. It also checks per-member payloads such as
 * routes, icons and billing-only flags, and titles in English and Russian. EnumTitles, the object
 * that gives QML its title lists, must rebuild them and emit changed once when its Tr switches
 * language.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/app/logic/enums/enum_titles.h"
#include "universal_app_tavrinor/app/logic/enums/enum_titles_qml.h"
#include "universal_app_tavrinor/i18n/tr.h"

namespace {

// The two localization sets, passed as the language argument of every title function below.
const AppLocalizations &en = AppLocalizations::english();
const AppLocalizations &ru = AppLocalizations::russian();

// Pins the member counts and the place of the last SettingsBloks member (16 of 17), so adding or
// reordering members fails here. The text form is the type name, a dot and the member name.
TEST(AppEnums, MembersKeepTheirOrderAndTextForm) {
    EXPECT_EQ(appEnumValues<SettingsBloks>().size(), 17);
    EXPECT_EQ(static_cast<int>(SettingsBloks::resultCheckSpeed), 16);
    EXPECT_EQ(appEnumValues<AuthErrorCode>().size(), 10);
    EXPECT_EQ(appEnumText(SettingsBloks::account), QStringLiteral("SettingsBloks.account"));
    EXPECT_EQ(appEnumText(LocaleEnum::en), QStringLiteral("LocaleEnum.en"));
    EXPECT_EQ(appEnumText(AppFormFactor::desktop), QStringLiteral("AppFormFactor.desktop"));
}

// The match is exact and case-sensitive. An empty string and nullopt both give nullopt, and the
// loop checks that every member survives a round trip through code().
TEST(AppEnums, AuthErrorCodeFromCodeIsExact) {
    EXPECT_EQ(authErrorCodeFromCode(QStringLiteral("invalid_credentials")), AuthErrorCode::invalidCredentials);
    EXPECT_EQ(authErrorCodeFromCode(QStringLiteral("email_invalid")), AuthErrorCode::emailInvalid);
    EXPECT_EQ(authErrorCodeFromCode(QStringLiteral("INVALID_CREDENTIALS")), std::nullopt);
    EXPECT_EQ(authErrorCodeFromCode(QString()), std::nullopt);
    EXPECT_EQ(authErrorCodeFromCode(std::nullopt), std::nullopt);
    for (AuthErrorCode value : appEnumValues<AuthErrorCode>()) EXPECT_EQ(authErrorCodeFromCode(code(value)), value);
}

// Only a bare two-letter code matches, in either case. A code with a region such as "ru_RU", an
// unknown code or an empty one all fall back to English.
TEST(AppEnums, LocaleEnumFromLanguageCode) {
    const QList<std::pair<QString, LocaleEnum>> cases{
        {"ru", LocaleEnum::ru},    {"RU", LocaleEnum::ru}, {"en", LocaleEnum::en}, {"EN", LocaleEnum::en},
        {"ru_RU", LocaleEnum::en}, {"", LocaleEnum::en},   {"de", LocaleEnum::en}, {"xx", LocaleEnum::en},
    };
    for (const auto &[code, expected] : cases)
        EXPECT_EQ(localeEnumFromLanguageCode(code), expected) << code.toStdString();
    EXPECT_EQ(payload(LocaleEnum::ru).flagCountry, QStringLiteral("RU"));
    EXPECT_EQ(payload(LocaleEnum::en).flagCountry, QStringLiteral("US"));
}

// 10 of the 17 SettingsBloks members are listed. A member may have no phone icon, and
// morePossibilities routes to an external https address rather than an app path.
// visiblePersonalDesktopSettings gives 4 members by default, and with false its first member is
// account.
TEST(AppEnums, SettingsBloksPayloads) {
    int listed = 0;
    for (SettingsBloks value : appEnumValues<SettingsBloks>()) listed += payload(value).listed ? 1 : 0;
    EXPECT_EQ(listed, 10);
    EXPECT_EQ(payload(SettingsBloks::account).route, QStringLiteral("/account"));
    EXPECT_TRUE(payload(SettingsBloks::account).phoneIcon.isEmpty());
    EXPECT_EQ(payload(SettingsBloks::login).desktopIcon, QStringLiteral("assets/icons/arrowRigthDesktop.svg"));
    EXPECT_EQ(payload(SettingsBloks::checkSpeed).phoneIcon, QStringLiteral("assets/icons/speedometr.svg"));
    EXPECT_TRUE(payload(SettingsBloks::partnerProgram).billingOnly);
    EXPECT_EQ(payload(SettingsBloks::resultCheckSpeed).route, QStringLiteral("/result_check_speed"));
    EXPECT_TRUE(payload(SettingsBloks::morePossibilities).route.startsWith(QStringLiteral("https://")));
    EXPECT_EQ(visiblePersonalDesktopSettings().size(), 4);
    EXPECT_EQ(visiblePersonalDesktopSettings(false).first(), PersonalDesktopSettings::account);
    EXPECT_TRUE(isBillingOnly(ActionWithProxy::autoExtend));
    EXPECT_FALSE(isBillingOnly(ActionWithProxy::notes));
}

// Some rows use description or feedbackTitle instead of title. ipv4vip's English title is expected
// to equal the dedicated IpType's.
TEST(EnumTitles, TitlesInBothLanguages) {
    // (title in English, title in Russian)
    const QList<std::tuple<QString, QString, QString, QString>> cases{
        {"logs", title(SettingsBloks::logs, en), "Логи", title(SettingsBloks::logs, ru)},
        {"resultCheckProxy", title(SettingsBloks::resultCheckProxy, en), "Результат",
         title(SettingsBloks::resultCheckProxy, ru)},
        {"faq", title(SettingsBloks::faq, en), "Вопрос-ответ", title(SettingsBloks::faq, ru)},
        {"deleted", title(StatusProxy::deleted, en), "Удалённые", title(StatusProxy::deleted, ru)},
        {"dedicated", title(IpType::dedicated, en), "Индивидуальные", title(IpType::dedicated, ru)},
        {"ipv4vip", title(SubscriptionType::ipv4vip, en), "Выдаются в одни руки", title(SubscriptionType::ipv4vip, ru)},
        {"ipv4", title(SubscriptionType::ipv4, en), "Используют до 3-х человек", title(SubscriptionType::ipv4, ru)},
        {"mtproxy", description(SubscriptionType::mtproxy, en), "Стабильный доступ к Telegram",
         description(SubscriptionType::mtproxy, ru)},
        {"anonymity", title(ProxyAnonymityLevel::unknown, en), "Неизвестно", title(ProxyAnonymityLevel::unknown, ru)},
        {"feedback", feedbackTitle(SupportDepartmentType::support, en), "Техподдержка",
         feedbackTitle(SupportDepartmentType::support, ru)},
    };
    // Index-aligned with cases, so a row added above needs its English expectation at the same
    // position here.
    const QStringList expectedEnglish{"Логи",
                                      "Result",
                                      "FAQ",
                                      "Deleted",
                                      "Dedicated",
                                      "Dedicated",
                                      "Used by up to 3 users",
                                      "Stable access to Telegram",
                                      "Unknown",
                                      "Technical support"};
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const auto &[name, english, russianExpected, russian] = cases[i];
        EXPECT_EQ(english, expectedEnglish[i]) << name.toStdString();
        EXPECT_EQ(russian, russianExpected) << name.toStdString();
    }
    // Members that share a title: resultCheckSpeed reuses resultCheckProxy's English title, and
    // ipv6 reuses ipv4vip's Russian one. For refund, title and localizedTitle agree.
    EXPECT_EQ(title(SettingsBloks::resultCheckSpeed, en), title(SettingsBloks::resultCheckProxy, en));
    EXPECT_EQ(title(SubscriptionType::ipv6, ru), title(SubscriptionType::ipv4vip, ru));
    EXPECT_EQ(title(SupportDepartmentType::refund, ru), localizedTitle(SupportDepartmentType::refund, ru));
    EXPECT_EQ(feedbackTitle(SupportDepartmentType::individualServers, en), QStringLiteral("Individual servers"));
}

TEST(EnumTitles, ActionTitlesForAllAndForOneProxy) {
    EXPECT_EQ(title(ActionWithProxy::autoExtend, en), QString::fromUtf8("Auto\u2011renewal"));
    EXPECT_EQ(title(ActionWithProxy::autoExtend, en, false), QString::fromUtf8("Proxy auto\u2011renewal"));
    EXPECT_EQ(title(ActionWithProxy::autoExtend, en).toUtf8(), QByteArray("Auto\xE2\x80\x91renewal"));
    EXPECT_EQ(title(ActionWithProxy::changeType, ru, false), QStringLiteral("Изменить тип прокси"));
    for (ActionWithProxy same : {ActionWithProxy::notes, ActionWithProxy::moreDetails})
        for (const AppLocalizations *l : {&en, &ru}) EXPECT_EQ(title(same, *l, true), title(same, *l, false));
}

// Every member needs a non-empty text in both languages. App enums are walked with appEnumValues
// and the others with enumValues, and SubscriptionType's text comes from localName.
TEST(EnumTitles, EveryMemberHasATitle) {
    for (const AppLocalizations *l : {&en, &ru}) {
        for (SettingsBloks v : appEnumValues<SettingsBloks>()) EXPECT_FALSE(title(v, *l).isEmpty());
        for (PersonalDesktopSettings v : appEnumValues<PersonalDesktopSettings>()) EXPECT_FALSE(title(v, *l).isEmpty());
        for (DateRangeEnum v : appEnumValues<DateRangeEnum>()) EXPECT_FALSE(title(v, *l).isEmpty());
        for (LocalProxyAuthenticationMethod v : enumValues<LocalProxyAuthenticationMethod>())
            EXPECT_FALSE(title(v, *l).isEmpty());
        for (SubscriptionType v : enumValues<SubscriptionType>()) EXPECT_FALSE(localName(v, *l).isEmpty());
    }
}

// Each list is indexed by the member's int value, so list order must follow member order, and the
// SettingsBloks list has all 17 members. One setLocalizations call must give exactly one changed
// signal, after which the lists read in the new language.
TEST(EnumTitles, TheQmlListsFollowTheLanguage) {
    Tr tr(ru);
    EnumTitles titles(tr);
    QSignalSpy changed(&titles, &EnumTitles::changed);
    EXPECT_EQ(titles.statusProxies().at(static_cast<int>(StatusProxy::deleted)), QStringLiteral("Удалённые"));
    EXPECT_EQ(titles.settingsBloks().size(), 17);
    tr.setLocalizations(en);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(titles.statusProxies().at(static_cast<int>(StatusProxy::deleted)), QStringLiteral("Deleted"));
    EXPECT_EQ(titles.actionsWithProxyForOne().at(static_cast<int>(ActionWithProxy::extend)),
              QStringLiteral("Extend proxy"));
}

}  // namespace
