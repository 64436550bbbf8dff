/*
 * Exposes the purchase and order rules to QML as static calls that take every input as an
 * argument. Each method first resolves its arguments: a group by index from the store, a country
 * list from a list model, localized texts from a language code. It then hands them to
 * PurchaseRules or OrderCard. When an input cannot be resolved, it returns a neutral value such as
 * 0, an empty list or an empty string.
 */
#include "universal_app_tavrinor/app/subscriptions/purchase_view.h"

#include <QDateTime>

#include "domain/entities/country_model.h"
#include "shared/formatters.h"
#include "universal_app_tavrinor/app/logic/billing/subscriptions_store.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/formatters/app_formatters.h"
#include "universal_app_tavrinor/app/orders/order_card.h"
#include "universal_app_tavrinor/app/subscriptions/purchase_rules.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

// Returns a copy of the group, or none for a null store or an index outside the list. For example,
// index 3 with three groups gives none, so a stale QML index reads as "no group".
std::optional<GroupeInfoSubModel> groupAt(const SubscriptionsStore *store, int index) {
    if (!store || index < 0 || index >= store->groups().size()) return std::nullopt;
    return store->groups()[index];
}

// Only "ru" selects Russian; any other code, an empty one included, falls back to English.
const AppLocalizations &texts(const QString &language) {
    return language == QLatin1String("ru") ? AppLocalizations::russian() : AppLocalizations::english();
}

}  // namespace

QString PurchaseView::amountText(double amount) { return PurchaseRules::amountText(amount); }

QString PurchaseView::dayWord(int days, const QString &language) {
    return timePlural(days, TimeUnit::day, texts(language));
}

double PurchaseView::cardPrice(SubscriptionsStore *store, int index, double mtProxyAmount) {
    const auto group = groupAt(store, index);
    if (!group) return 0;
    // Only the MTProto group's price comes from the passed amount. Every other group is priced
    // from its rows at quantity 1.
    const bool isMt = group->type == SubscriptionType::mtproxy;
    return PurchaseRules::cardPrice(*group, 1, isMt ? std::optional<double>(mtProxyAmount) : std::nullopt);
}

int PurchaseView::firstPeriod(SubscriptionsStore *store, int index) {
    const auto group = groupAt(store, index);
    return group && !group->periods.isEmpty() ? int(group->periods.first()) : 0;
}

bool PurchaseView::isBalanceBelowTotal(double balance, double total) {
    return PurchaseRules::isBalanceBelowTotal(balance, total);
}

QStringList PurchaseView::groupLetters(ListModelBase *countries, int rowCount) {
    // Never read: it only makes a QML binding re-evaluate when the list's count changes.
    Q_UNUSED(rowCount);
    // A null model, or a list model of another item type, fails the cast and gives an empty list.
    const auto *list = dynamic_cast<ListModel<CountryModel> *>(countries);
    return list ? PurchaseRules::groupLetters(list->items()) : QStringList();
}

int PurchaseView::orderKind(int ipType, int ipVersion) { return int(OrderCard::orderKind(ipType, ipVersion)); }

QString PurchaseView::orderDate(const QString &date) { return formatterDate(date, QStringLiteral("dd.MM.yyyy HH:mm")); }

QString PurchaseView::orderDays(const QString &createDate, const QString &earliestDateEnd) {
    return OrderCard::days(createDate, earliestDateEnd);
}

QString PurchaseView::orderRemaining(const QString &earliestDateEnd, const QString &language) {
    // The current UTC time is read here, so calls with the same arguments can give different text
    // over time. A result of none becomes "".
    return OrderCard::remaining(earliestDateEnd, QDateTime::currentDateTimeUtc(), texts(language)).value_or(QString());
}
