#pragma once

#include <QString>

#include "domain/entities/local_proxy_model.h"
#include "shared/enums/ip_type.h"
#include "shared/enums/proxy_anonymity_level.h"
#include "shared/enums/status_proxy.h"
#include "shared/enums/subscription_type.h"
#include "shared/enums/support_department_type.h"
#include "universal_app_tavrinor/app/logic/enums/app_enums.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

// Titles of the enumerations the user sees, in the language of the catalogue
// given. Computed on each call, never stored.
QString title(SettingsBloks value, const AppLocalizations &l);
QString title(PersonalDesktopSettings value, const AppLocalizations &l);
QString title(ActionWithProxy value, const AppLocalizations &l, bool isForAllProxy = true);
QString title(DateRangeEnum value, const AppLocalizations &l);
QString title(IpType value, const AppLocalizations &l);
QString title(StatusProxy value, const AppLocalizations &l);
QString title(LocalProxyAuthenticationMethod value, const AppLocalizations &l);
QString title(ProxyAnonymityLevel value, const AppLocalizations &l);

// A product's short name, its subtitle and its description.
QString localName(SubscriptionType value, const AppLocalizations &l);
QString title(SubscriptionType value, const AppLocalizations &l);
QString description(SubscriptionType value, const AppLocalizations &l);

// A support department's name, and the subject of a feedback ticket sent to it.
QString localizedTitle(SupportDepartmentType value, const AppLocalizations &l);
QString title(SupportDepartmentType value, const AppLocalizations &l);
QString feedbackTitle(SupportDepartmentType value, const AppLocalizations &l);
