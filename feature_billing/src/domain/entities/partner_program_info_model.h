/*
 * Holds the user's partner-programme figures as the backend sends them: income, withdrawals and
 * locked amount, referral URLs, and the reward and coupon percentages as whole numbers.
 */
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "shared/record.h"

// The user's figures in the partner programme, as sent.
struct PartnerProgramInfoModel {
    double totalIncome = 0;
    double withdrawalsSum = 0;
    double lockedAmount = 0;
    QList<QString> referralUrls{};
    qint64 rewardPercent = 0;
    qint64 couponPercent = 0;

    TAVRINOR_RECORD(PartnerProgramInfoModel, totalIncome, withdrawalsSum, lockedAmount, referralUrls, rewardPercent,
                    couponPercent)
};
