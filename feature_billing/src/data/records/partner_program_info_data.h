#pragma once

#include <QList>
#include <QString>

#include "data/network/mappers/transfer_record.h"

// GET "/pp/info". The figures are read leniently (the backend sends them as
// numbers or as text): anything that is not a finite number in range gives 0,
// so these members never fail to decode. "referral_urls" must be a list of texts.
struct PartnerProgramInfoData {
    double totalIncome = 0;
    double withdrawalsSum = 0;
    double lockedAmount = 0;
    QList<QString> referralUrls{};
    qint64 rewardPercent = 0;
    qint64 couponPercent = 0;

    TAVRINOR_RECORD(PartnerProgramInfoData, totalIncome, withdrawalsSum, lockedAmount, referralUrls, rewardPercent,
                    couponPercent)
    static constexpr std::array jsonKeys{"partner_program_total_income",
                                         "withdrawals_sum",
                                         "locked_amount",
                                         "referral_urls",
                                         "reward_percent",
                                         "coupon_percent"};

    static PartnerProgramInfoData fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const { return TransferRecord::write(*this); }

    // A JSON number, or text that parses as one; 0 for anything else,
    // including NaN, infinities and text out of range ("1e400").
    static double doubleFromJson(const nlohmann::ordered_json &value);
    // A JSON number truncated toward zero, or text that parses as a decimal
    // integer; 0 for anything else, including values outside 64 bits.
    static qint64 intFromJson(const nlohmann::ordered_json &value);
};
