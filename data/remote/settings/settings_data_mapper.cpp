/*
 * Converts notification-settings transfer records to the domain model. An absent flag becomes
 * false, so "not sent" and "switched off" look the same afterwards.
 */
#include "data/remote/settings/settings_data_mapper.h"

SettingsModel SettingsDataMapper::toModel(const SettingsData &data) {
    return SettingsModel{
        .isNotifyAutorenewal = data.isNotifyAutorenewal.value_or(false),
        .isNotifyNewOrder = data.isNotifyNewOrder.value_or(false),
        .isNotifyExpiringProxies = data.isNotifyExpiringProxies.value_or(false),
        .isNotifyNewTicketReply = data.isNotifyNewTicketReply.value_or(false),
        .language = QString(),
    };
}
