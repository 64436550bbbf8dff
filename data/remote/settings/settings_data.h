/*
 * The transfer record for the notification settings. Every flag and the language are optional, so
 * a missing key decodes as absent rather than as false.
 */
#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// The notification settings (only the settings mock reads them).
struct SettingsData {
    // Decoded from "notify_autorenewal_failed_app", so it concerns a failed automatic renewal, not
    // renewal as such.
    std::optional<bool> isNotifyAutorenewal{};
    std::optional<bool> isNotifyNewOrder{};
    std::optional<bool> isNotifyExpiringProxies{};
    std::optional<bool> isNotifyNewTicketReply{};
    std::optional<QString> language{};

    TAVRINOR_RECORD(SettingsData, isNotifyAutorenewal, isNotifyNewOrder, isNotifyExpiringProxies,
                    isNotifyNewTicketReply, language)
    TAVRINOR_JSON_KEYS(SettingsData, "notify_autorenewal_failed_app", "notify_new_order_app",
                       "notify_expiring_proxies_app", "notify_new_ticket_reply_app", "language")
};
