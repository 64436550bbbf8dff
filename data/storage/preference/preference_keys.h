#pragma once

#include <optional>
#include <string_view>

#include "data/storage/preference/pref_key.h"
#include "shared/build_config.h"

// Every key of the application's preferences, one line each:
//   name in code | value type | stored name | read when absent | part | on sign-out
// A std::optional value type reads as none when the key is absent. The stored
// names are the file format of earlier versions: never rename one.
//
// Families: `key.at(suffix)` names "<stored name>:<suffix>" ("TavrinorIdSelectedProxy"
// per signed-in user, "TavrinorLocalProxySecret" per local proxy). Signing out
// clears only the bare stored name of a `clear` key.
//
// clang-format off
#define TAVRINOR_PREFERENCE_KEYS(KEY)                                                                                           \
    KEY(emailUser,            QString,                "TavrinorEmailUser",            "",                                 plain,     keep)  \
    KEY(passwordUser,         QString,                "TavrinorPasswordUser",         "",                                 encrypted, keep)  \
    KEY(accessToken,          QString,                "TavrinorAccessToken",          "",                                 encrypted, clear) \
    KEY(refreshToken,         QString,                "TavrinorRefreshToken",         "",                                 encrypted, clear) \
    KEY(newPasswordUser,      QString,                "TavrinorNewPasswordUser",      "",                                 encrypted, keep)  \
    KEY(sessionState,         std::optional<QString>, "TavrinorSessionState",         std::nullopt,                       plain,     keep)  \
    KEY(isAcceptTerms,        bool,                   "TavrinorIsAcceptTerms",        false,                              plain,     keep)  \
    KEY(idSelectedProxy,      std::optional<qint64>,  "TavrinorIdSelectedProxy",      std::nullopt,                       plain,     clear) \
    KEY(selectedProxySource,  std::optional<QString>, "TavrinorSelectedProxySource",  std::nullopt,                       plain,     keep)  \
    KEY(idSelectedLocalProxy, std::optional<qint64>,  "TavrinorIdSelectedLocalProxy", std::nullopt,                       plain,     keep)  \
    KEY(localProxySecret,     std::optional<QString>, "TavrinorLocalProxySecret",     std::nullopt,                       encrypted, keep)  \
    KEY(localization,         QString,                "TavrinorLocalization",         "",                                 plain,     keep)  \
    KEY(pushNotification,     bool,                   "TavrinorPushNotification",     false,                              plain,     keep)  \
    KEY(protocol,             QString,                "TavrinorProtocol",             "HTTP(S)",                          plain,     keep)  \
    KEY(isDarkMode,           bool,                   "TavrinorIsDarkMode",           false,                              plain,     keep)  \
    KEY(isSystemMode,         bool,                   "TavrinorIsSystemMode",         false,                              plain,     keep)  \
    KEY(debugIsEnabled,       bool,                   "TavrinorDebugIsEnabled",       false,                              plain,     keep)  \
    KEY(debugUseMockEndpoint, bool,                   "TavrinorDebugUseMockEndpoint", false,                              plain,     keep)  \
    KEY(debugMockIp,          QString,                "TavrinorDebugMockIp",          BuildConfig::mockEndpointIp,        plain,     keep)  \
    KEY(debugMockPortHttp,    qint64,                 "TavrinorDebugMockPortHttp",    63072,                              plain,     keep)  \
    KEY(debugMockPortSocks5,  qint64,                 "TavrinorDebugMockPortSocks5",  63073,                              plain,     keep)  \
    KEY(debugMockUsername,    QString,                "TavrinorDebugMockUsername",    BuildConfig::mockEndpointUsername,  plain,     keep)  \
    KEY(debugMockPassword,    QString,                "TavrinorDebugMockPassword",    BuildConfig::mockEndpointPassword,  encrypted, keep)  \
    KEY(debugServerFlavor,    std::optional<QString>, "TavrinorDebugServerFlavor",    std::nullopt,                       plain,     keep)
// clang-format on

struct PreferenceKeys {
#define TAVRINOR_PREF_KEY(code, type, stored, fallback, part, onSignOut) \
    static constexpr PrefKey<type, PrefPart::part> code{stored, fallback, OnSignOut::onSignOut};
    TAVRINOR_PREFERENCE_KEYS(TAVRINOR_PREF_KEY)
#undef TAVRINOR_PREF_KEY

    // The whole table, for walks over every key.
#define TAVRINOR_PREF_ROW(code, type, stored, fallback, part, onSignOut) \
    PrefKeyRow{stored, PrefPart::part, OnSignOut::onSignOut},
    static constexpr PrefKeyRow all[] = {TAVRINOR_PREFERENCE_KEYS(TAVRINOR_PREF_ROW)};
#undef TAVRINOR_PREF_ROW
};

// Every stored name begins with "Tavrinor" and no two keys share one.
consteval bool preferenceKeysWellFormed() {
    for (const PrefKeyRow &key : PreferenceKeys::all) {
        int uses = 0;
        for (const PrefKeyRow &other : PreferenceKeys::all) uses += std::string_view(key.name) == other.name ? 1 : 0;
        if (uses != 1 || !std::string_view(key.name).starts_with("Tavrinor")) return false;
    }
    return true;
}
static_assert(preferenceKeysWellFormed(), "preference keys: stored names begin with \"Tavrinor\" and are unique");
