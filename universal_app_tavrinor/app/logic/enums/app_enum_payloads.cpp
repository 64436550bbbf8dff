/*
 * Maps app enums to fixed data rows in tables indexed by the enum's numeric value: auth error
 * codes, locale codes, settings blocks and personal desktop settings. row() indexes through
 * std::array::at, so a value past its table's end throws std::out_of_range. The reverse lookups
 * scan appEnumValues and compare each value's row with the input.
 */
#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"

#include <array>

#include "shared/build_config.h"

namespace {

template <typename E, typename Payload, std::size_t N>
const Payload &row(const std::array<Payload, N> &table, E value) {
    // The enum value is the index, so each table's order must match its enum's value order.
    return table.at(static_cast<std::size_t>(value));
}

// Position n holds the backend code of the AuthErrorCode whose value is n.
const std::array<const char *, 10> kAuthErrorCodes{
    "email_invalid",
    "user_exists_email",
    "password_reset_invalid_token",
    "password_reset_code_limit_exceeded",
    "password_reset_invalid_password",
    "password_reset_failed",
    "password_reset_invalid_code",
    "password_reset_invalid_code_final",
    "user_inactive",
    "invalid_credentials",
};

const std::array<LocaleEnumPayload, 2> &localeTable() {
    // The row at index 1 holds the language code en and the second code US.
    static const std::array<LocaleEnumPayload, 2> table{{
        {QStringLiteral("ru"), QStringLiteral("RU")},
        {QStringLiteral("en"), QStringLiteral("US")},
    }};
    return table;
}

const std::array<SettingsBloksPayload, 17> &settingsBloksTable() {
    // Built once by a lambda, so the helpers below can share the two arrow icon paths.
    static const std::array<SettingsBloksPayload, 17> table = [] {
        const QString arrow = QStringLiteral("assets/icons/arrowRigth.svg");
        const QString arrowDesktop = QStringLiteral("assets/icons/arrowRigthDesktop.svg");
        // arrowed rows use the mobile and desktop arrow icons and take the route, the listed flag
        // and billingOnly, which defaults to false.
        const auto arrowed = [&](const char *route, bool listed, bool billingOnly = false) {
            return SettingsBloksPayload{arrow, arrowDesktop, QString::fromLatin1(route), listed, billingOnly};
        };
        // icon rows use one path for both icons, take an already built route and always pass false
        // for billingOnly.
        const auto icon = [](const char *path, QString route, bool listed) {
            return SettingsBloksPayload{QString::fromLatin1(path), QString::fromLatin1(path), std::move(route), listed,
                                        false};
        };
        return std::array<SettingsBloksPayload, 17>{{
            {QString(), QString(), QStringLiteral("/account"), false, false},
            arrowed("/login", false),
            icon("assets/icons/speedometr.svg", QStringLiteral("/check_speed"), false),
            icon("assets/icons/checklist.svg", QStringLiteral("/check_proxy"), false),
            arrowed("/partner_program", true, true),
            arrowed("/type_proxy", true),
            arrowed("/notifications", true),
            arrowed("/accept_ip", true),
            arrowed("/tags", true),
            arrowed("/faq", true),
            arrowed("/feedback", true),
            arrowed("/language", true),
            arrowed("/logs", true),
            icon("assets/icons/share.svg", BuildConfig::publicSiteUrl(), true),
            arrowed("/change_password", false),
            arrowed("/result_check_proxy", false),
            arrowed("/result_check_speed", false),
        }};
    }();
    return table;
}

const std::array<PersonalDesktopSettingsPayload, 4> kPersonalDesktopSettings{{
    {true, true},
    {true, false},
    {false, false},
    {false, false},
}};

}  // namespace

QString code(AuthErrorCode value) { return QString::fromLatin1(row(kAuthErrorCodes, value)); }

// A missing text and a text matching no code both give nullopt; the comparison is exact and
// case-sensitive.
std::optional<AuthErrorCode> authErrorCodeFromCode(const std::optional<QString> &text) {
    if (!text) return std::nullopt;
    for (AuthErrorCode value : appEnumValues<AuthErrorCode>())
        if (code(value) == *text) return value;
    return std::nullopt;
}

const LocaleEnumPayload &payload(LocaleEnum value) { return row(localeTable(), value); }

LocaleEnum localeEnumFromLanguageCode(const QString &code) {
    // Lower-cased first, so "RU" finds ru; any code matching no row falls back to LocaleEnum::en.
    const QString lower = code.toLower();
    for (LocaleEnum value : appEnumValues<LocaleEnum>())
        if (payload(value).languageCode == lower) return value;
    return LocaleEnum::en;
}

const SettingsBloksPayload &payload(SettingsBloks value) { return row(settingsBloksTable(), value); }

const PersonalDesktopSettingsPayload &payload(PersonalDesktopSettings value) {
    return row(kPersonalDesktopSettings, value);
}

QList<PersonalDesktopSettings> visiblePersonalDesktopSettings(bool billingAvailable) {
    QList<PersonalDesktopSettings> visible;
    // Example: with billingAvailable false, settings whose row has billingOnly set are left out;
    // with true all are kept, in enum order.
    for (PersonalDesktopSettings value : appEnumValues<PersonalDesktopSettings>())
        if (!payload(value).billingOnly || billingAvailable) visible.append(value);
    return visible;
}

bool isBillingOnly(ActionWithProxy value) {
    // A fixed check rather than a table: only autoExtend and extend count as billing-only.
    return value == ActionWithProxy::autoExtend || value == ActionWithProxy::extend;
}
