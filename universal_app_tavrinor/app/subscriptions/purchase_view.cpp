#include "universal_app_tavrinor/app/subscriptions/purchase_view.h"

#include <QDateTime>

#include "domain/entities/country_model.h"
#include "shared/formatters.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/billing/subscriptions_store.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/formatters/app_formatters.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/orders/order_card.h"
#include "universal_app_tavrinor/app/subscriptions/purchase_rules.h"

namespace {

std::optional<GroupeInfoSubModel> groupAt(const SubscriptionsStore *store, int index) {
    if (!store || index < 0 || index >= store->groups().size()) return std::nullopt;
    return store->groups()[index];
}

}  // namespace

QString PurchaseView::amountText(double amount) { return PurchaseRules::amountText(amount); }

QString PurchaseView::dayWord(int days) {
    return timePlural(days, TimeUnit::day, serviceLocator().get<LocalizationService>()->current());
}

double PurchaseView::cardPrice(SubscriptionsStore *store, int index) {
    const auto group = groupAt(store, index);
    if (!group) return 0;
    const bool isMt = group->type == SubscriptionType::mtproxy;
    return PurchaseRules::cardPrice(*group, 1, isMt ? std::optional<double>(store->mtProxyAmount()) : std::nullopt);
}

int PurchaseView::firstPeriod(SubscriptionsStore *store, int index) {
    const auto group = groupAt(store, index);
    return group && !group->periods.isEmpty() ? int(group->periods.first()) : 0;
}

int PurchaseView::quantityMinimum(SubscriptionsStore *store) {
    const auto group = store ? store->selectedGroup() : std::nullopt;
    return group ? int(PurchaseRules::quantityMinimum(*group)) : 1;
}

QVariantList PurchaseView::quantityOptions(SubscriptionsStore *store) {
    const auto group = store ? store->selectedGroup() : std::nullopt;
    QVariantList options;
    if (!group) return options;
    for (qint64 q : PurchaseRules::quantityOptions(PurchaseRules::quantityMinimum(*group), group->maxQuantity))
        options.append(q);
    return options;
}

QString PurchaseView::pricePerUnit(SubscriptionsStore *store) {
    const auto group = store ? store->selectedGroup() : std::nullopt;
    if (!group) return {};
    const auto price = PurchaseRules::pricePerUnit(*group, store->selectedPeriod(), store->selectedQuantity());
    return price ? PurchaseRules::amountText(*price) : QString();
}

bool PurchaseView::isBalanceBelowTotal(double balance, double total) {
    return PurchaseRules::isBalanceBelowTotal(balance, total);
}

QStringList PurchaseView::groupLetters(ListModelBase *countries) {
    const auto *list = dynamic_cast<ListModel<CountryModel> *>(countries);
    return list ? PurchaseRules::groupLetters(list->items()) : QStringList();
}

int PurchaseView::orderKind(int ipType, int ipVersion) { return int(OrderCard::orderKind(ipType, ipVersion)); }

QString PurchaseView::orderDate(const QString &date) { return formatterDate(date, QStringLiteral("dd.MM.yyyy HH:mm")); }

QString PurchaseView::orderDays(const QString &createDate, const QString &earliestDateEnd) {
    return OrderCard::days(createDate, earliestDateEnd);
}

QString PurchaseView::orderRemaining(const QString &earliestDateEnd) {
    const AppLocalizations &texts = serviceLocator().get<LocalizationService>()->current();
    return OrderCard::remaining(earliestDateEnd, QDateTime::currentDateTimeUtc(), texts).value_or(QString());
}
