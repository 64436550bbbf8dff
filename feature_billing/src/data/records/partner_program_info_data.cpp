/*
 * Decodes the partner-program record with its own fromJson instead of the generic reader. Each
 * figure is fetched through memberOrNull, which yields a JSON null for an absent key, and the two
 * converters turn that null into 0. Only referral_urls goes through the strict shared reader.
 */
#include "feature_billing/src/data/records/partner_program_info_data.h"

#include <cmath>
#include <limits>

namespace {
const nlohmann::ordered_json &memberOrNull(const nlohmann::ordered_json &object, const char *key) {
    // A function-local static, so the reference returned for an absent key stays valid after the
    // call; a local temporary would dangle.
    static const nlohmann::ordered_json null;
    const auto *value = JsonReaders::member(object, key);
    return value ? *value : null;
}
}  // namespace

double PartnerProgramInfoData::doubleFromJson(const nlohmann::ordered_json &value) {
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        bool ok = false;
        number = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        // Text that does not parse, such as "12a", gives 0.
        if (!ok) return 0;
    }
    // Null, booleans, arrays and objects skip both branches and keep the initial 0.
    return std::isfinite(number) ? number : 0;
}

qint64 PartnerProgramInfoData::intFromJson(const nlohmann::ordered_json &value) {
    // Checked before is_number_integer, which is also true for unsigned JSON numbers, so a large
    // unsigned value never reaches get<qint64>.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // An unsigned value above the qint64 maximum, such as 2^64-1, gives 0 instead of wrapping
        // to a negative number.
        return u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()) ? 0 : static_cast<qint64>(u);
    }
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number_float()) {
        // Truncation toward zero: 7.9 gives 7 and -7.9 gives -7.
        const double whole = std::trunc(value.get<double>());
        // 2^63 itself does not fit; every double below it in magnitude does.
        constexpr double limit = 9223372036854775808.0;
        return std::isfinite(whole) && whole >= -limit && whole < limit ? static_cast<qint64>(whole) : 0;
    }
    if (value.is_string()) {
        bool ok = false;
        // Base 10 only, so "0x10" gives 0, and "12.5" fails and gives 0 rather than 12.
        const qint64 number = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok, 10);
        return ok ? number : 0;
    }
    return 0;
}

PartnerProgramInfoData PartnerProgramInfoData::fromJson(const nlohmann::ordered_json &object) {
    // An absent referral_urls leaves the list empty, while any present value must decode as a list
    // of texts or readValue fails.
    PartnerProgramInfoData data{
        .totalIncome = doubleFromJson(memberOrNull(object, "partner_program_total_income")),
        .withdrawalsSum = doubleFromJson(memberOrNull(object, "withdrawals_sum")),
        .lockedAmount = doubleFromJson(memberOrNull(object, "locked_amount")),
        .rewardPercent = intFromJson(memberOrNull(object, "reward_percent")),
        .couponPercent = intFromJson(memberOrNull(object, "coupon_percent")),
    };
    // The one strict member: a list of texts.
    if (const auto *urls = JsonReaders::member(object, "referral_urls"))
        data.referralUrls = TransferRecord::readValue<QList<QString>>(*urls, "referral_urls");
    return data;
}
