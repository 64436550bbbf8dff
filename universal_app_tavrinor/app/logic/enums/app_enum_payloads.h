#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "universal_app_tavrinor/app/logic/enums/app_enums.h"

// What the members of the application's enumerations carry.

// The wire code, as the backend sends it in an error body's "error" entry.
QString code(AuthErrorCode value);
// The first member whose code equals `code` exactly (case-sensitive); none
// for an unknown code, an empty text or none.
std::optional<AuthErrorCode> authErrorCodeFromCode(const std::optional<QString> &code);

struct LocaleEnumPayload {
    QString languageCode;  // stored as the chosen language: "ru", "en"
    QString flagCountry;   // the flag beside the language: "RU", "US"
};
const LocaleEnumPayload &payload(LocaleEnum value);
// The language whose code equals `code` in lower case ("RU" gives ru);
// English for anything else, a region part ("ru_RU") and the empty text.
LocaleEnum localeEnumFromLanguageCode(const QString &code);

struct SettingsBloksPayload {
    QString phoneIcon;    // asset path; empty when the block has no icon
    QString desktopIcon;  // asset path; empty when the block has no icon
    QString route;        // a route of the route table, or the web site's address
    bool listed;          // shown in the settings list
    bool billingOnly;
};
const SettingsBloksPayload &payload(SettingsBloks value);

struct PersonalDesktopSettingsPayload {
    bool opensPage;  // the entry opens a page of its own (a trailing arrow)
    bool billingOnly;
};
const PersonalDesktopSettingsPayload &payload(PersonalDesktopSettings value);
// The entries in order, without the billing-only ones when billing is not
// available.
QList<PersonalDesktopSettings> visiblePersonalDesktopSettings(bool billingAvailable = true);

bool isBillingOnly(ActionWithProxy value);
