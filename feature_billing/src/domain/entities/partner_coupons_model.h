#pragma once

#include <QList>
#include <QString>

#include "shared/record.h"

// The partner's coupon codes and whether another may be created.
struct PartnerCouponsModel {
    QList<QString> coupons{};
    bool canCreate = false;

    TAVRINOR_RECORD(PartnerCouponsModel, coupons, canCreate)
};
