#include "universal_app_tavrinor/app/logic/billing/subscriptions_service.h"

#include <QPointer>

#include "shared/log.h"

SubscriptionsService::SubscriptionsService(BillingUseCases useCases, QList<GroupeInfoSubModel> subscriptions)
    : m_useCases(std::move(useCases)), m_subscriptions(std::move(subscriptions)) {}

QCoro::Task<void> SubscriptionsService::fetchSubscriptions() {
    QPointer<SubscriptionsService> self(this);
    auto call = m_useCases.fetchPriceUseCase->execute();
    auto result = co_await std::move(call);
    if (!self) co_return;
    if (!result.isSuccess()) {
        Log::w(QStringLiteral("fetchSubscriptions failed: %1").arg(remoteExceptionKindName(result.error()->kind())),
               QStringLiteral("SubscriptionsService"));
        co_return;
    }
    m_subscriptions = result.value();
    emit subscriptionsChanged();
}
