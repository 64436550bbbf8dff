#include <gtest/gtest.h>

#include "domain/domain_injection.h"
#include "domain/fakes/fake_local_repositories.h"
#include "domain/fakes/fake_repositories.h"
#include "domain/use_cases/auth_use_cases.h"
#include "domain/use_cases/debug_use_cases.h"
#include "domain/use_cases/directory_use_cases.h"
#include "domain/use_cases/local_proxy_use_cases.h"
#include "domain/use_cases/locale_use_cases.h"
#include "domain/use_cases/orders_use_cases.h"
#include "domain/use_cases/proxy_traffic_use_cases.h"
#include "domain/use_cases/proxy_use_cases.h"
#include "domain/use_cases/server_health_use_cases.h"
#include "domain/use_cases/session_use_cases.h"
#include "domain/use_cases/settings_use_cases.h"
#include "domain/use_cases/tickets_use_cases.h"

using namespace DomainFakes;

namespace {

template <typename Interface, typename Fake>
void registerRepository(ServiceLocator &locator) {
    locator.registerLazySingleton<Interface>([] { return std::make_shared<Fake>(); });
}

void registerRepositories(ServiceLocator &locator) {
    registerRepository<DebugSettingsRepository, FakeDebugSettingsRepository>(locator);
    registerRepository<SettingsRepository, FakeSettingsRepository>(locator);
    registerRepository<DirectoryRepository, FakeDirectoryRepository>(locator);
    registerRepository<SessionRepository, FakeSessionRepository>(locator);
    registerRepository<TicketsRepository, FakeTicketsRepository>(locator);
    registerRepository<OrdersRepository, FakeOrdersRepository>(locator);
    registerRepository<ProxyTrafficRepository, FakeProxyTrafficRepository>(locator);
    registerRepository<ProxyRepository, FakeProxyRepository>(locator);
    registerRepository<AuthRepository, FakeAuthRepository>(locator);
    registerRepository<ServerHealthRepository, FakeServerHealthRepository>(locator);
    registerRepository<LocaleRepository, FakeLocaleRepository>(locator);
    registerRepository<LocalProxyRepository, FakeLocalProxyRepository>(locator);
}

template <typename... UseCases>
int countRegistered(const ServiceLocator &locator) {
    return (int(locator.isRegistered<UseCases>()) + ...);
}

}  // namespace

TEST(DomainInjection, RegistersEverySeventyFourUseCasesAsFactories) {
    ServiceLocator locator;
    DomainInjection::configureInjection(locator);
    const int registered = countRegistered<
        FetchDebugSettingsUseCase, UpdateDebugSettingsUseCase, DeleteTegUseCase, FetchAccessIpUseCase,
        SetUpdateUserUseCase, ChangeProtocolUseCase, FetchTagsUseCase, FetchFAQUseCase,
        ChangeFlagPushNotificationUseCase, DeleteAccessIPUseCase, FetchFlagPushNotificationUseCase,
        FetchProtocolUseCase, CreateAccessIPUseCase, CreateTagUseCase, FetchUserUseCase, SetUpdatePasswordUseCase,
        CheckProxyUseCase, FetchSettingsUseCase, DeleteUserUseCase, CheckSpeedUseCase, FetchCountriesUseCase,
        FetchContentUseCase, SaveSessionStateUseCase, FetchTicketMessagesUseCase, CreateTicketMessageUseCase,
        MarkTicketMessagesViewedUseCase, CreateTicketUseCase, FetchTicketsUseCase, FetchOrdersUseCase,
        ClearProxyTrafficCheckpointUseCase, FetchProxyTrafficCheckpointUseCase, FetchProxyTrafficUseCase,
        SaveProxyTrafficUseCase, FetchPublicIpInfoUseCase, FetchTodaysProxyTrafficUseCase, PutIdSelectedProxyUseCase,
        PutProxyAccessipUseCase, FetchProxyUseCase, FetchMtProxiesUseCase, FetchProxyCountUseCase, ChangeNotesUseCase,
        PutProxyTagsUseCase, DeleteProxyTagsUseCase, FetchProxyIpsUseCase, EnableProtocolUseCase, FetchProxyIdsUseCase,
        DeleteProxyAccessipUseCase, ChangeTypeProxyUseCase, GetIdSelectedProxyUseCase, RequestRefreshTokenUseCase,
        RequestLogoutUseCase, RequestLoginUseCase, FetchIsAuthUseCase, RequestRecoveryPasswordUseCase,
        RequestConfirmationRecoveryPasswordUseCase, AcceptTermsUseCase, FetchAcceptTermsUseCase,
        RequestRegistrationUseCase, CheckServerHealthUseCase, UpdateLocalizationUseCase, FetchIsDarkModeUseCase,
        UpdateIsDarkModeUseCase, FetchLocalizationUseCase, FetchLocalProxyPasswordUseCase, UpdateLocalProxyUseCase,
        SaveSelectedLocalProxyIdUseCase, DeleteLocalProxyUseCase, FetchSelectedLocalProxyIdUseCase,
        UpdateLocalProxyEgressIdentityUseCase, CreateLocalProxyUseCase, SaveSelectedProxySourceUseCase,
        FetchSelectedProxySourceUseCase, FetchLocalProxiesUseCase, RestoreSessionStateUseCase>(locator);
    EXPECT_EQ(registered, 74);
    EXPECT_FALSE(locator.isRegistered<VerifyDevPasswordUseCase>());
    // A second registration is a programming error.
    EXPECT_THROW(DomainInjection::configureInjection(locator), std::logic_error);
}

TEST(DomainInjection, FactoriesShareTheRegisteredRepository) {
    ServiceLocator locator;
    registerRepositories(locator);
    DomainInjection::configureInjection(locator);
    const auto first = locator.get<FetchProxyUseCase>();
    const auto second = locator.get<FetchProxyUseCase>();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->repository(), second->repository());
    EXPECT_EQ(first->repository(), locator.get<ProxyRepository>());
    EXPECT_EQ(locator.get<PutProxyTagsUseCase>()->repository(), first->repository());
    EXPECT_NO_THROW(locator.get<RestoreSessionStateUseCase>());
    EXPECT_NO_THROW(locator.get<UpdateIsDarkModeUseCase>());
    EXPECT_NO_THROW(locator.get<SetUpdateUserUseCase>());
}

TEST(DomainInjection, LookupBeforeRepositoriesAreRegisteredFails) {
    ServiceLocator locator;
    DomainInjection::configureInjection(locator);
    EXPECT_THROW(locator.get<FetchProxyUseCase>(), std::logic_error);
    EXPECT_THROW(locator.get<RestoreSessionStateUseCase>(), std::logic_error);
    EXPECT_THROW(locator.get<UpdateIsDarkModeUseCase>(), std::logic_error);  // still looks its repository up
}
