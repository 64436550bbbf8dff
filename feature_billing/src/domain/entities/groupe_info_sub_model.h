#pragma once

#include <QList>
#include <QtGlobal>

#include "feature_billing/src/domain/entities/prices_model.h"
#include "shared/enums/subscription_type.h"
#include "shared/record.h"

// One purchasable subscription type with its price table.
struct GroupeInfoSubModel {
    qint64 maxQuantity = 0;       // highest upper quantity bound of the rows (0 without rows)
    QList<qint64> periods{};      // distinct periods in days, ascending
    QList<PricesModel> prices{};  // rows in the backend's order
    SubscriptionType type = SubscriptionType::ipv4;

    TAVRINOR_RECORD(GroupeInfoSubModel, maxQuantity, periods, prices, type)
};
