#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "domain/entities/country_model.h"
#include "feature_billing/src/domain/entities/groupe_info_sub_model.h"

// What the Buy tab shows of a price group and of the order form, as plain
// functions of their inputs.
namespace PurchaseRules {

// The group's first price row of `period` whose quantity range (first to
// last entry) holds `quantity`; a row without quantities holds none.
std::optional<PricesModel> priceRow(const GroupeInfoSubModel &group, qint64 period, qint64 quantity);

// An amount in whole cents, the nearest one: prices and balances come as
// binary fractions (0.4 × 3 is 1.2000000000000002), so amounts are compared
// and totalled in cents, never as they come.
qint64 cents(double amount);

// `quantity` proxies at `price` each, worked out in whole cents and given
// back as an amount: 0.4 × 3 is 1.20 exactly as the text shows it.
double total(double price, qint64 quantity);

// The price of `quantity` proxies for the group's first period: the first
// row of that period whose range holds the quantity, times the quantity; 0
// without such a row or without periods. A fixed amount (the MTProto
// group's server price) replaces it.
double cardPrice(const GroupeInfoSubModel &group, qint64 quantity = 1, std::optional<double> fixedAmount = {});

// The smallest first quantity among the group's rows; 1 without rows.
qint64 quantityMinimum(const GroupeInfoSubModel &group);

// Those of 50, 100, 250, 500, 1000 and 2000 within [minimum, maximum], and
// the maximum itself, ascending, without repeats.
QList<qint64> quantityOptions(qint64 minimum, qint64 maximum);

// One proxy's price for the chosen period and quantity; none when no row
// holds them or the price is 0.
std::optional<double> pricePerUnit(const GroupeInfoSubModel &group, qint64 period, qint64 quantity);

// Whether buying must first top up: the balance is below the total, in
// whole cents (an equal balance buys).
bool isBalanceBelowTotal(double balance, double total);

// The group letter of each row in the given order: the first character of
// the English name where it differs from the previous row's, else "".
QStringList groupLetters(const QList<CountryModel> &countries);

// "$ " and the amount with two decimals and a point: 12.5 → "$ 12.50".
QString amountText(double amount);

}  // namespace PurchaseRules
