#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>

#include "feature_billing/src/domain/entities/groupe_info_sub_model.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"

// The price list of every subscription type, for the whole run.
class SubscriptionsService : public QObject {
    Q_OBJECT
public:
    SubscriptionsService(BillingUseCases useCases, QList<GroupeInfoSubModel> subscriptions = {});

    const QList<GroupeInfoSubModel> &subscriptions() const { return m_subscriptions; }

    // Loads the price list; when one came, it replaces the list in one step.
    QCoro::Task<void> fetchSubscriptions();

signals:
    void subscriptionsChanged();

private:
    BillingUseCases m_useCases;
    QList<GroupeInfoSubModel> m_subscriptions;
};
