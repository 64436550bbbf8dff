/*
 * Tests the application injection block on a locator that already holds the hooks, the fake
 * repositories and the domain block. A creation observer records the type of every instance the
 * locator builds, so a test can tell that registering builds nothing. Other tests check that
 * services are single instances while AppUseCases is a new bundle per lookup. They also check
 * start values, the rebuild after a lazy-singleton reset, and the error on a second registration.
 * expectOneInstanceEach checks a whole pack of service types in one call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <vector>

#include "domain/domain_injection.h"
#include "domain/fakes/fake_repository_registration.h"
#include "universal_app_tavrinor/app/logic/auth/auth_service.h"
#include "universal_app_tavrinor/app/logic/debug/debug_service.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/main/app_lifecycle.h"
#include "universal_app_tavrinor/app/logic/notifications/notification_service.h"
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/session/server_health_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"
#include "universal_app_tavrinor/app/logic/tickets/tickets_service.h"
#include "universal_app_tavrinor/app/logic/version_check/version_check_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/vpn_traffic_service.h"

namespace {

// The locator of a run up to the application block: hooks, fake data layer,
// domain layer. Records every instance the locator builds.
class AppInjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        FeatureHooks::registerHooks(locator);
        DomainFakes::registerFakeRepositories(locator);
        DomainInjection::configureInjection(locator);
        // The observer is set after the three registrations, so only instances built from here on
        // are recorded.
        locator.setCreationObserver([this](std::type_index type, const std::string &) { created.push_back(type); });
    }

    ServiceLocator locator;
    std::vector<std::type_index> created;
};

// A comma fold runs the lambda once per type, in order. Each type is looked up twice; the lookup
// must be non-null and must return the same pointer both times. The type name goes into any
// failure message.
template <typename... Services>
void expectOneInstanceEach(ServiceLocator &locator) {
    (
        [&] {
            auto first = locator.get<Services>();
            EXPECT_NE(first, nullptr) << typeid(Services).name();
            EXPECT_EQ(first, locator.get<Services>()) << typeid(Services).name();
        }(),
        ...);
}

}  // namespace

TEST_F(AppInjectionTest, NothingIsBuiltWhileRegistering) {
    AppInjection::configureInjection(locator);
    // An empty record means configureInjection only registered: no factory ran.
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(locator.isRegistered<VerifyDevPasswordUseCase>());
    EXPECT_TRUE(locator.isRegistered<AppUseCases>());
}

TEST_F(AppInjectionTest, EveryServiceIsOneInstanceAndEveryBundleIsNew) {
    AppInjection::configureInjection(locator);
    expectOneInstanceEach<NotificationService, LocalizationService, VersionCheckService, VpnTrafficService,
                          SessionService, ProxyService, OrdersService, SettingsService, TicketsService,
                          DirectoryService, ServerHealthService, AuthService, LocaleService, MainService, DebugService,
                          AppLifecycle, VerifyDevPasswordUseCase>(locator);

    const auto first = locator.get<AppUseCases>();
    const auto second = locator.get<AppUseCases>();
    // AppUseCases is built anew at each lookup, so the two pointers differ.
    EXPECT_NE(first, second);
    // Each bundle holds its own use cases (factories of the domain block).
    EXPECT_NE(first->fetchOrdersUseCase.get(), second->fetchOrdersUseCase.get());
    // Two distinct use cases, not one object under two members.
    EXPECT_NE(first->requestLogoutUseCase.get(), first->logOutUseCase.get());
    EXPECT_NE(first->checkServerHealthUseCase.get(), nullptr);
    // The member count is pinned, so adding or removing a member of the bundle fails here until
    // this number is updated.
    EXPECT_EQ(AppUseCases::memberCount, 69);
}

TEST_F(AppInjectionTest, ServicesStartWithTheirStartValues) {
    AppInjection::configureInjection(locator);
    EXPECT_EQ(locator.get<SessionService>()->sessionState(), SessionState::unauthorized);
    EXPECT_FALSE(locator.get<AuthService>()->isAuth());
    const auto main = locator.get<MainService>();
    EXPECT_FALSE(main->isAuth());
    EXPECT_EQ(main->selectedIndex(), 0);
    EXPECT_EQ(main->rootName(), QStringLiteral("/"));
    // The locale service reads its flags and the language when it is built
    // (the fake store answers at once: dark flag set, no language stored).
    const auto locale = locator.get<LocaleService>();
    EXPECT_TRUE(locale->isDarkMode());
    EXPECT_FALSE(locale->isSystemMode());
    EXPECT_FALSE(locale->isLoadingLocale());
    // The addresses are compared: current() returns the shared catalogue of the selected language,
    // not a copy.
    EXPECT_EQ(&locator.get<LocalizationService>()->current(), &localizationsOf(locale->selectedLanguage()));
    const auto debug = locator.get<DebugService>();
    EXPECT_FALSE(debug->isEnabled());
    EXPECT_FALSE(debug->isSingBoxLogsEnabled());
    EXPECT_EQ(debug->mockPortHttp(), 63072);
    EXPECT_EQ(debug->mockPortSocks5(), 63073);
}

TEST_F(AppInjectionTest, ResetLazySingletonRebuildsAServiceAtTheNextLookup) {
    AppInjection::configureInjection(locator);
    const auto before = locator.get<SessionService>();
    // The next lookup builds a new instance, and the lookup after that returns the same new
    // instance.
    locator.resetLazySingleton<SessionService>();
    const auto after = locator.get<SessionService>();
    EXPECT_NE(before, after);
    EXPECT_EQ(after, locator.get<SessionService>());
}

TEST_F(AppInjectionTest, RegisteringTheBlockTwiceIsAProgrammingError) {
    AppInjection::configureInjection(locator);
    // The block is already registered, so registering it again throws logic_error.
    EXPECT_THROW(AppInjection::initApp(locator), std::logic_error);
}

// Hooks are registered without the fake or domain layers. Each is a singleton, and the dynamic
// casts check that each registration holds the concrete feature implementation.
TEST(FeatureHooks, AreSingletonsWithoutState) {
    ServiceLocator locator;
    FeatureHooks::registerHooks(locator);
    EXPECT_EQ(locator.get<BillingHook>(), locator.get<BillingHook>());
    EXPECT_NE(dynamic_cast<FeatureBillingHook *>(locator.get<BillingHook>().get()), nullptr);
    EXPECT_NE(dynamic_cast<FeatureProxyRenewalHook *>(locator.get<ProxyRenewalHook>().get()), nullptr);
}
