/*
 * Implements the billing data source over BalanceApiService: each method starts a request and
 * hands the task to resultOf together with a converter from the decoded answer to domain models.
 * Converters throw JsonTypeError or std::invalid_argument on malformed answers. The price table is
 * read by parseSubscriptions row by row through readPriceRow. The payment answer goes through
 * paymentPageUrl, which for the develop flavor folds the redirect's GET fields into the address
 * with mergeQuery before checking it is http(s).
 */
#include "feature_billing/src/data/balance_remote_data_source.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/network/mappers/json_readers.h"
#include "data/network/mappers/pagination_page.h"
#include "data/network/result_of.h"
#include "feature_billing/src/data/billing_log.h"
#include "feature_billing/src/data/mappers/balance_data_mapper.h"
#include "feature_billing/src/data/mappers/calc_amount_data_mapper.h"
#include "feature_billing/src/data/mappers/operation_data_mapper.h"
#include "feature_billing/src/data/mappers/partner_coupons_data_mapper.h"
#include "feature_billing/src/data/mappers/partner_program_info_data_mapper.h"
#include "feature_billing/src/data/mappers/payment_data_mapper.h"
#include "shared/enums/renewal_periods.h"
#include "shared/env_constants.h"
#include "shared/json_text.h"
#include "shared/log.h"

using json = nlohmann::ordered_json;

namespace {

// Page size handed to paginationPage along with the query of an operations request.
constexpr qint64 defaultPageLimit = 100;

// Maps records one-to-one in order; Model must be named at the call, since the arguments cannot
// deduce it.
template <typename Model, typename Record, typename Mapper>
QList<Model> mapAll(const QList<Record> &records, Mapper mapper) {
    QList<Model> models;
    models.reserve(records.size());
    for (const Record &record : records) models.append(mapper(record));
    return models;
}

// Turns an absent key into a JsonTypeError naming it, so callers get a reference they need not
// check.
const json &requireMember(const json &object, const std::string &key) {
    const auto *value = JsonReaders::member(object, key);
    if (!value) throw JsonTypeError("\"" + key + "\": missing");
    return *value;
}

// Returns its argument so the check can sit inside a range-for.
const json &requireArray(const json &value, const std::string &what) {
    if (!value.is_array()) throw JsonTypeError(what + ": expected a list, got " + JsonReaders::typeName(value));
    return value;
}

// One row of a price table: its prices appended, its periods added, its upper quantity bound returned.
qint64 readPriceRow(const json &row, SubscriptionType type, QList<PricesModel> &prices, QList<qint64> &periods) {
    JsonReaders::requireObject(row, "price row");
    QList<qint64> quantity;
    for (const auto &bound : requireArray(requireMember(row, "quantity"), "\"quantity\""))
        quantity.append(JsonReaders::requireInteger(bound, "\"quantity\""));
    // Index 1 is taken as the upper bound, so at least two entries are needed; further entries are
    // kept in each price but never read as a bound.
    if (quantity.size() < 2)
        throw std::invalid_argument("a price row of " + enumName(type).toStdString() +
                                    " has fewer than two quantities");
    for (const auto &entry : requireArray(requireMember(row, "periods"), "\"periods\"")) {
        JsonReaders::requireObject(entry, "period entry");
        const qint64 period = JsonReaders::requireInteger(requireMember(entry, "period"), "\"period\"");
        const double price = JsonReaders::doubleValue(requireMember(entry, "period_price"), "period_price");
        // Each distinct period is collected once across all rows of a group; parseSubscriptions
        // sorts them afterwards.
        if (!periods.contains(period)) periods.append(period);
        prices.append(PricesModel{.quantity = quantity, .period = period, .periodPrice = price});
    }
    // For quantity [1, 50] this returns 50; the caller keeps the largest such bound across rows.
    return quantity.at(1);
}

// Whole hundredths: 19.99 × 100 is 1998.9999999999998 and must go out as 1999.0.
bool roundAmount(BodyMap &body) {
    if (!body.is_object()) return true;
    const auto it = body.find("amount");
    // A non-object body, a missing amount or an integer amount is sent unchanged.
    if (it == body.end() || !it->is_number_float()) return true;
    const double amount = it->get<double>();
    // NaN or infinity makes pay fail before any request is sent.
    if (!std::isfinite(amount)) return false;
    *it = std::round(amount);
    return true;
}

bool isAllowedPaymentPage(const QString &text) {
    // StrictMode refuses malformed text instead of repairing it; relative or host-less addresses
    // and any scheme but http or https, in any letter case, are refused.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ||
           url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

QString queryPart(const QString &piece) {
    QString text = piece;
    text.replace(QLatin1Char('+'), QLatin1Char(' '));  // form encoding: '+' is a space
    // '+' must become a space before percent-decoding, so "a+b%2B" gives "a b+".
    return QUrl::fromPercentEncoding(text.toUtf8());
}

}  // namespace

QCoro::Task<Result<BalanceModel>> BalanceRemoteDataSource::fetchBalance() {
    return resultOf(m_service->requestFetchBalance(),
                    [](std::optional<BalanceData> balance) { return BalanceDataMapper::toModel(balance); });
}

QCoro::Task<Result<PaginationResponseModel<OperationModel>>> BalanceRemoteDataSource::fetchOperations(QueryMap query) {
    // Kept for the page size (see paginationPage).
    QueryMap paging = query;
    // query is moved into the request, which is why the copy for paging is taken first.
    return resultOf(m_service->requestFetchOperations(std::move(query)),
                    [paging = std::move(paging)](QList<OperationData> records) {
                        return paginationPage(records, &OperationDataMapper::toModel, paging, defaultPageLimit);
                    });
}

QCoro::Task<Result<QList<GroupeInfoSubModel>>> BalanceRemoteDataSource::fetchSubscriptions() {
    return resultOf(m_service->requestFetchSubscriptions(), [](json table) {
        Log::d(QStringLiteral("Subscriptions fetched"), BillingLog::name());
        return parseSubscriptions(table);
    });
}

QCoro::Task<Result<QList<PaymentModel>>> BalanceRemoteDataSource::fetchPaymentMethods() {
    return resultOf(m_service->requestFetchPaymentMethods(), [](QList<PaymentData> payments) {
        return mapAll<PaymentModel>(payments, &PaymentDataMapper::toModel);
    });
}

QCoro::Task<Result<CalcAmountModel>> BalanceRemoteDataSource::calcOrderAmount(BodyMap body) {
    return resultOf(m_service->calcAmountOrder(std::move(body)), [](QList<CalcAmountData> amounts) {
        // An empty list is an error rather than a zero amount.
        if (amounts.isEmpty()) throw std::invalid_argument("the price calculation came back empty");
        return CalcAmountDataMapper::toModel(amounts.first());
    });
}

QCoro::Task<Result<bool>> BalanceRemoteDataSource::createOrder(BodyMap body) {
    return resultOf(m_service->requestCreateOrder(std::move(body)), [](const json &response) {
        Log::d(QStringLiteral("Create order completed: ") + jsonDisplayText(response), BillingLog::name());
        return true;
    });
}

// A coroutine, unlike the other methods, because the amount check can return before any request is
// made.
QCoro::Task<Result<QString>> BalanceRemoteDataSource::pay(BodyMap body) {
    if (!roundAmount(body)) co_return RemoteExceptions::unknown();
    auto paid = resultOf(m_service->requestPay(std::move(body)),
                         [](const json &response) { return paymentPageUrl(response, EnvConstants::flavor()); });
    co_return co_await std::move(paid);
}

QCoro::Task<Result<PartnerProgramInfoModel>> BalanceRemoteDataSource::fetchPartnerProgramInfo() {
    return resultOf(m_service->requestFetchPartnerProgramInfo(),
                    [](PartnerProgramInfoData info) { return PartnerProgramInfoDataMapper::toModel(info); });
}

QCoro::Task<Result<PartnerCouponsModel>> BalanceRemoteDataSource::fetchPartnerCoupons() {
    return resultOf(m_service->requestFetchPartnerCoupons(),
                    [](PartnerCouponsData coupons) { return PartnerCouponsDataMapper::toModel(coupons); });
}

QCoro::Task<Result<bool>> BalanceRemoteDataSource::createPartnerCoupon() {
    return resultOf(m_service->requestCreatePartnerCoupon(), [](const json &) { return true; });
}

SubscriptionType BalanceRemoteDataSource::mapKeyToType(const QString &key) {
    static const QList<std::pair<QString, SubscriptionType>> keys{
        {QStringLiteral("shared_ipv4"), SubscriptionType::ipv4},
        {QStringLiteral("dedicated_ipv4"), SubscriptionType::ipv4vip},
        {QStringLiteral("dedicated_ipv6"), SubscriptionType::ipv6},
        {QStringLiteral("mtproxy"), SubscriptionType::mtproxy},
    };
    // Only these four backend keys are known; any other key in the price table makes the whole
    // parse fail instead of being skipped.
    for (const auto &[name, type] : keys)
        if (name == key) return type;
    throw std::invalid_argument("Unknown subscription type: " + key.toStdString());
}

QList<GroupeInfoSubModel> BalanceRemoteDataSource::parseSubscriptions(const json &table) {
    JsonReaders::requireObject(table, "price table");
    QList<GroupeInfoSubModel> groups;
    // Groups come out in the table's key order, which ordered_json keeps.
    for (const auto &[key, rows] : table.items()) {
        GroupeInfoSubModel group{.type = mapKeyToType(QString::fromStdString(key))};
        for (const auto &row : requireArray(rows, "\"" + key + "\""))
            group.maxQuantity = std::max(group.maxQuantity, readPriceRow(row, group.type, group.prices, group.periods));
        // Periods seen as 30, 7, 90 across rows end up 7, 30, 90.
        std::sort(group.periods.begin(), group.periods.end());
        groups.append(std::move(group));
    }
    const bool hasMtProxy = std::any_of(groups.cbegin(), groups.cend(), [](const GroupeInfoSubModel &group) {
        return group.type == SubscriptionType::mtproxy;
    });
    // Without an mtproxy key, a group with no prices, an upper bound of 2000 and renewalPeriods()
    // is appended, so the result always holds an mtproxy group.
    if (!hasMtProxy)
        groups.append(
            GroupeInfoSubModel{.maxQuantity = 2000, .periods = renewalPeriods(), .type = SubscriptionType::mtproxy});
    return groups;
}

// Existing query parameters are decoded, fields replace same-named ones in place and new ones
// follow, then all are percent-encoded again; the query "a=1&&b&a=2" comes out as "a=2&b=".
QString BalanceRemoteDataSource::mergeQuery(const QString &url, const json &fields) {
    // The fragment is cut off first so that a '?' inside it is not taken as the start of the
    // query.
    const qsizetype hash = url.indexOf(QLatin1Char('#'));
    const QString beforeFragment = hash < 0 ? url : url.left(hash);
    const QString fragment = hash < 0 ? QString() : url.mid(hash);  // with its '#'
    const qsizetype question = beforeFragment.indexOf(QLatin1Char('?'));
    const QString address = question < 0 ? beforeFragment : beforeFragment.left(question);

    QList<std::pair<QString, QString>> parameters;
    // A repeated key keeps its first position and takes the last value given.
    const auto put = [&parameters](const QString &key, const QString &value) {
        for (auto &parameter : parameters)
            if (parameter.first == key) {
                parameter.second = value;
                return;
            }
        parameters.append({key, value});
    };
    if (question >= 0) {
        for (const QString &piece : beforeFragment.mid(question + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            const qsizetype equals = piece.indexOf(QLatin1Char('='));
            put(queryPart(equals < 0 ? piece : piece.left(equals)),
                equals < 0 ? QString() : queryPart(piece.mid(equals + 1)));
        }
    }
    // Field values go through jsonDisplayText, so non-string fields are written as text.
    for (const auto &[key, value] : fields.items()) put(QString::fromStdString(key), jsonDisplayText(value));

    QStringList encoded;
    for (const auto &[key, value] : parameters)
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value)));
    // No '?' is written when no parameters remain, so an address ending in a bare '?' loses it.
    return address + (encoded.isEmpty() ? QString() : QLatin1Char('?') + encoded.join(QLatin1Char('&'))) + fragment;
}

QString BalanceRemoteDataSource::paymentPageUrl(const json &response, Flavor flavor) {
    JsonReaders::requireObject(response, "payment answer");
    const json &redirect = JsonReaders::requireObject(requireMember(response, "redirect"), "\"redirect\"");
    const auto url = JsonReaders::readText(redirect, "url");
    if (!url) throw JsonTypeError("\"url\": missing");
    QString page = *url;
    const json *fields = JsonReaders::member(redirect, "fields");
    const json *method = JsonReaders::member(redirect, "method");
    // The method must equal the JSON string "get" exactly, so "GET" leaves the address as sent.
    if (flavor == Flavor::develop && method && *method == "get" && fields && fields->is_object())
        page = mergeQuery(page, *fields);
    // Runs after merging, so the final address is the one checked.
    if (!isAllowedPaymentPage(page)) throw std::invalid_argument("the payment page is not an http(s) address");
    return page;
}
