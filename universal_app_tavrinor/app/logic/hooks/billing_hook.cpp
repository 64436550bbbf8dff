/*
 * Implements the shell's billing hook. At start-up it waits for the billing feature's own
 * registrations, then registers the balance service, the subscription service and the balance
 * store as lazy singletons in the service locator. The route methods return fresh route trees, and
 * createProviders returns the store providers that pages reach through their RouteScope. After
 * sign-in, loadData fetches the balance and subscriptions together; updateBalance, resetServices
 * and onAppResumed later refresh, drop or re-read the shared balance store. Every method reaches
 * its services through the locator, so each relies on initialize having completed first.
 */
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"

#include <array>
#include <charconv>

#include "feature_billing/src/data/billing_injection.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/billing/balance_service.h"
#include "universal_app_tavrinor/app/logic/billing/balance_store.h"
#include "universal_app_tavrinor/app/logic/billing/partner_program_store.h"
#include "universal_app_tavrinor/app/logic/billing/subscriptions_service.h"
#include "universal_app_tavrinor/app/logic/billing/subscriptions_store.h"
#include "universal_app_tavrinor/app/logic/platform/clipboard.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/router/route_scope.h"

namespace {

// Each parent of the payment pages gets its own set.
std::vector<RouteNode> paymentChildren() {
    return {RouteNode::route(
        QStringLiteral("/payment"), QStringLiteral("PaymentScreen"),
        {RouteNode::route(QStringLiteral("/paymentMethods"), QStringLiteral("PaymentMethodsScreen"),
                          {RouteNode::route(QStringLiteral("/web_payment"), QStringLiteral("WebPaymentScreen"))
                               .onRoot()
                               .withDefaultTransition()
                               .withArguments([](const QVariant &extra) {
                                   // The navigation extra becomes the page's "url" argument
                                   // through QVariant::toString, which gives an empty text for a
                                   // value that does not convert.
                                   return QVariantMap{{QStringLiteral("url"), extra.toString()}};
                               })})})};
}

}  // namespace

// True exactly when the locator resolves a BillingHook.
bool isBillingAvailable(ServiceLocator &locator) { return locator.get<BillingHook>() != nullptr; }

QCoro::Task<void> FeatureBillingHook::initialize() {
    ServiceLocator &locator = m_locator;
    auto billing = configureBillingInjection(locator);
    // Awaited before the registrations below, so the billing injection is complete before any of
    // these factories can run.
    co_await std::move(billing);
    // The factories capture the locator by reference, so it must outlive them.
    locator.registerLazySingleton<BalanceService>(
        [&locator] { return std::make_shared<BalanceService>(BillingUseCases::fromLocator(locator)); });
    locator.registerLazySingleton<SubscriptionsService>(
        [&locator] { return std::make_shared<SubscriptionsService>(BillingUseCases::fromLocator(locator)); });
    // The store is built on the BalanceService singleton, so the two share state until
    // resetServices drops both. The last lambda disposes the store it is given.
    locator.registerLazySingleton<BalanceStore>(
        [&locator] {
            return Providers::makeShared<BalanceStore>(locator.get<BalanceService>(), locator.get<MainService>());
        },
        {}, [](BalanceStore &store) { store.dispose(); });
}

std::vector<RouteNode> FeatureBillingHook::mainTabRoutes() const {
    // The path is spelled this way; links to it must use the same text.
    return {RouteNode::route(QStringLiteral("/subsriptions"), QStringLiteral("CreateOrderScreen"))};
}

// /operations and /balance both open BalanceScreen, each with its own payment subtree. /countries
// and /balance appear again as children of /create_order.
std::vector<RouteNode> FeatureBillingHook::detailRoutes() const {
    return {
        RouteNode::route(QStringLiteral("/partner_program"), QStringLiteral("PartnerProgramScreen")),
        RouteNode::route(QStringLiteral("/operations"), QStringLiteral("BalanceScreen"), paymentChildren()),
        RouteNode::route(QStringLiteral("/balance"), QStringLiteral("BalanceScreen"), paymentChildren()),
        RouteNode::route(QStringLiteral("/countries"), QStringLiteral("CountriesScreen")),
        RouteNode::route(
            QStringLiteral("/create_order"), QStringLiteral("CreateOrderScreen"),
            {RouteNode::route(QStringLiteral("/countries"), QStringLiteral("CountriesScreen")),
             RouteNode::route(QStringLiteral("/balance"), QStringLiteral("BalanceScreen"), paymentChildren())}),
    };
}

std::vector<Provider> FeatureBillingHook::createProviders() const {
    ServiceLocator &locator = m_locator;
    // SubscriptionsStore and PartnerProgramStore are built by their factories, with
    // disposeControllers and dispose passed for clean-up. BalanceStore is the existing locator
    // singleton, so every page sees the same balance that updateBalance and onAppResumed refresh.
    return {
        Providers::lazy<SubscriptionsStore>(
            [&locator](RouteScope &) {
                return Providers::makeShared<SubscriptionsStore>(
                    locator.get<SubscriptionsService>(), locator.get<DirectoryService>(), locator.get<BalanceService>(),
                    locator.get<ProxyService>(), locator.get<OrdersService>(), locator.get<MainService>());
            },
            &SubscriptionsStore::disposeControllers),
        Providers::existing<BalanceStore>([&locator] { return locator.get<BalanceStore>(); }),
        Providers::lazy<PartnerProgramStore>(
            [&locator](RouteScope &) {
                // Each build gets a new PartnerProgramService, which does not go into the locator.
                return Providers::makeShared<PartnerProgramStore>(
                    std::make_shared<PartnerProgramService>(BillingUseCases::fromLocator(locator)),
                    locator.get<Clipboard>());
            },
            &PartnerProgramStore::dispose),
    };
}

QCoro::Task<void> FeatureBillingHook::loadData() {
    // Both start at once; the wait ends when both have, whatever their outcome.
    auto balance = settled(m_locator.get<BalanceService>()->init());
    auto subscriptions = settled(m_locator.get<SubscriptionsService>()->fetchSubscriptions());
    co_await std::move(balance);
    co_await std::move(subscriptions);
}

QCoro::Task<void> FeatureBillingHook::updateBalance() {
    const auto service = m_locator.get<BalanceService>();
    auto fetch = service->fetchBalance();
    // Without a balance the handler has told the user; the history is not
    // asked for a second message about the same failure.
    if (!co_await std::move(fetch)) co_return;
    auto operations = service->fetchOperations(true);
    co_await std::move(operations);
}

QString FeatureBillingHook::balanceText(double balance) {
    std::array<char, 64> buffer{};
    // std::to_chars without a format writes the shortest text that parses back to the same double,
    // choosing fixed or scientific form by length: 100 gives "100" and 1e21 gives "1e+21".
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), balance);
    QString text = QString::fromLatin1(buffer.data(), error == std::errc() ? int(end - buffer.data()) : 0);
    // Adds ".0" only to plain whole numbers. An 'e' marks exponent form and an 'n' marks "nan" or
    // "inf"; these are left as they are, giving for example "$1e+21" or "$inf".
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return QLatin1Char('$') + text;
}

QString FeatureBillingHook::readBalance(RouteScope &scope) const {
    const auto store = scope.get<BalanceStore>();
    // A page with no BalanceStore above it is a programming error, reported by this exception
    // rather than by a default amount.
    if (!store) throw std::logic_error("readBalance: no BalanceStore above this page");
    return balanceText(store->balance());
}

QCoro::Task<void> FeatureBillingHook::resetServices() {
    // The store goes first, then the service it was built on. A later get builds both again from
    // the factories registered in initialize, so the next user starts empty.
    m_locator.resetLazySingleton<BalanceStore>();
    m_locator.resetLazySingleton<BalanceService>();
    co_return;
}

QCoro::Task<void> FeatureBillingHook::onAppResumed() {
    // The locator's BalanceStore is the same one the providers hand to pages, so the refresh
    // reaches every page showing the balance.
    auto store = m_locator.get<BalanceStore>();
    auto refresh = store->refreshAfterExternalPayment();
    co_await std::move(refresh);
}
