#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include "feature_billing/src/domain/entities/calc_amount_model.h"
#include "feature_billing/src/domain/entities/groupe_info_sub_model.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"
#include "shared/request_maps.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"

// The price list of every subscription type, for the whole run, and the two
// purchase calls priced against it. The list is shared: the subscriptions
// store shows this very model. Every call goes through the request handler;
// none throws a backend failure.
class SubscriptionsService : public QObject {
    Q_OBJECT
public:
    SubscriptionsService(BillingUseCases useCases, QList<GroupeInfoSubModel> subscriptions = {});

    // Roles: type (the SubscriptionType's index), label, maxQuantity, periods.
    const ListModel<GroupeInfoSubModel> &subscriptionsList() const { return m_subscriptions; }
    ListModelBase *subscriptionsListModel() { return &m_subscriptions; }
    const QList<GroupeInfoSubModel> &subscriptions() const { return m_subscriptions.items(); }

    // Loads the price list without a message on failure; when a list came
    // (even an empty one) it replaces the list in one reset, otherwise the
    // list stays as it was.
    QCoro::Task<void> fetchSubscriptions();
    // The backend's price of an order body; nothing after a failure (whose
    // message shows when `showSnackBarError`).
    QCoro::Task<std::optional<CalcAmountModel>> calcAmountOrder(BodyMap body, bool showSnackBarError = true);
    // Places the order; false after a failure, whose message always shows.
    QCoro::Task<bool> createOrder(BodyMap body);

signals:
    void subscriptionsChanged();

private:
    BillingUseCases m_useCases;
    ListModel<GroupeInfoSubModel> m_subscriptions;
};
