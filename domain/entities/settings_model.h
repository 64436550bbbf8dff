#pragma once

#include <QString>

#include "shared/record.h"

// The user's notification settings. `language` is always empty: the language
// is kept elsewhere.
struct SettingsModel {
    bool isNotifyAutorenewal = false;
    bool isNotifyNewOrder = false;
    bool isNotifyExpiringProxies = false;
    bool isNotifyNewTicketReply = false;
    QString language{};

    TAVRINOR_RECORD(SettingsModel, isNotifyAutorenewal, isNotifyNewOrder, isNotifyExpiringProxies,
                    isNotifyNewTicketReply, language)
};
