/*
 * Wraps the billing use cases for the rest of the app. It keeps the price list in a list model
 * whose roles come from groupRoles, and passes every backend call through NetworkRequestHandler.
 * The constructor seeds the model and then forwards its item changes as subscriptionsChanged. Only
 * fetchSubscriptions replaces the items; the two order calls return their answer and leave the
 * list as it is.
 */
#include "universal_app_tavrinor/app/logic/billing/subscriptions_service.h"

#include <QPointer>
#include <QVariantList>

#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

namespace {

// Each role pairs a name with a getter over one group; "periods" turns the day counts into a
// QVariantList so QML gets a plain list of numbers.
QList<ListModel<GroupeInfoSubModel>::Role> groupRoles() {
    return {{"type", [](const GroupeInfoSubModel &g) { return QVariant(int(g.type)); }},
            {"title", [](const GroupeInfoSubModel &g) { return QVariant(payload(g.type).title); }},
            {"maxQuantity", [](const GroupeInfoSubModel &g) { return QVariant(g.maxQuantity); }},
            {"periods", [](const GroupeInfoSubModel &g) {
                 QVariantList periods;
                 for (qint64 days : g.periods) periods.append(days);
                 return QVariant(periods);
             }}};
}

}  // namespace

SubscriptionsService::SubscriptionsService(BillingUseCases useCases, QList<GroupeInfoSubModel> subscriptions)
    : m_useCases(std::move(useCases)), m_subscriptions(groupRoles()) {
    m_subscriptions.setItems(subscriptions);
    // The seeding above happens before this connection, so it emits nothing; each later setItems,
    // such as a fetch's, reaches subscriptionsChanged.
    connect(&m_subscriptions, &ListModelBase::itemsChanged, this, &SubscriptionsService::subscriptionsChanged);
}

QCoro::Task<void> SubscriptionsService::fetchSubscriptions() {
    QPointer<SubscriptionsService> self(this);
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases.fetchPriceUseCase] { return useCase->execute(); }, {}, false);
    const std::optional<QList<GroupeInfoSubModel>> groups = co_await std::move(handling);
    // The QPointer check keeps a service deleted during the request from being written.
    if (!self || !groups) co_return;
    m_subscriptions.setItems(*groups);
}

QCoro::Task<std::optional<CalcAmountModel>> SubscriptionsService::calcAmountOrder(BodyMap body,
                                                                                  bool showSnackBarError) {
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases.calcAmountUseCase, body = std::move(body)] { return useCase->execute(body); }, {},
        showSnackBarError);
    co_return co_await std::move(handling);
}

QCoro::Task<bool> SubscriptionsService::createOrder(BodyMap body) {
    // handleOr's first argument is the value given back when the call fails.
    auto handling = NetworkRequestHandler::handleOr(
        false, [useCase = m_useCases.createOrderUseCase, body = std::move(body)] { return useCase->execute(body); });
    co_return co_await std::move(handling);
}
