/*
 * Price and quantity rules for the purchase page, computing money in whole cents through
 * `llround`. `priceRow` finds a period's row whose quantity range holds the quantity, and the
 * price functions build on it.
 */
#include "universal_app_tavrinor/app/subscriptions/purchase_rules.h"

#include <algorithm>
#include <cmath>

namespace PurchaseRules {

std::optional<PricesModel> priceRow(const GroupeInfoSubModel &group, qint64 period, qint64 quantity) {
    for (const PricesModel &row : group.prices)
        if (row.period == period && !row.quantity.isEmpty() && row.quantity.first() <= quantity &&
            quantity <= row.quantity.last())
            return row;
    return std::nullopt;
}

qint64 cents(double amount) { return std::llround(amount * 100); }

// Rounding to cents makes, for example, 0.1 × 3 come out as 0.3 rather than 0.30000000000000004.
double total(double price, qint64 quantity) { return double(cents(price * double(quantity))) / 100; }

double cardPrice(const GroupeInfoSubModel &group, qint64 quantity, std::optional<double> fixedAmount) {
    if (fixedAmount) return *fixedAmount;
    // The price uses the first period; it is 0 when there is no period or no matching row.
    if (group.periods.isEmpty()) return 0;
    const auto row = priceRow(group, group.periods.first(), quantity);
    return row ? total(row->periodPrice, quantity) : 0;
}

qint64 quantityMinimum(const GroupeInfoSubModel &group) {
    std::optional<qint64> minimum;
    for (const PricesModel &row : group.prices)
        if (!row.quantity.isEmpty()) minimum = std::min(minimum.value_or(row.quantity.first()), row.quantity.first());
    return minimum.value_or(1);
}

QList<qint64> quantityOptions(qint64 minimum, qint64 maximum) {
    QList<qint64> options;
    // For example, with minimum 100 and maximum 600 the steps give 100, 250 and 500, then 600 is
    // added. A maximum below the minimum gives an empty list.
    for (qint64 step : {50, 100, 250, 500, 1000, 2000})
        if (minimum <= step && step <= maximum) options.append(step);
    if (maximum >= minimum && !options.contains(maximum)) options.append(maximum);
    std::sort(options.begin(), options.end());
    return options;
}

std::optional<double> pricePerUnit(const GroupeInfoSubModel &group, qint64 period, qint64 quantity) {
    const auto row = priceRow(group, period, quantity);
    // A zero price counts as no price.
    if (!row || row->periodPrice == 0) return std::nullopt;
    return row->periodPrice;
}

// Both sides are compared in cents, so a balance of 9.999 rounds to 1000 cents and is not below a
// total of 10.00.
bool isBalanceBelowTotal(double balance, double total) { return cents(balance) < cents(total); }

QStringList groupLetters(const QList<CountryModel> &countries) {
    QStringList letters;
    QString previous;
    for (qsizetype i = 0; i < countries.size(); ++i) {
        const QString letter = countries[i].nameEn.left(1);
        // Only a change from the previous name's letter shows; for example, Austria, Australia,
        // Belgium give "A", "", "B".
        letters.append(i == 0 || letter != previous ? letter : QString());
        previous = letter;
    }
    return letters;
}

QString amountText(double amount) {
    return QStringLiteral("$ ") + QString::number(double(cents(amount)) / 100, 'f', 2);
}

}  // namespace PurchaseRules
