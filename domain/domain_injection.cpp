/*
 * Fills the locator with use-case factories, one call per repository type: each
 * registerUseCaseFactories call names a repository first and then the use cases that are built
 * from it. Lookups of these use cases therefore depend on the data layer having registered the
 * matching repository. A use case that needs more than one repository cannot go through that
 * helper and gets its own hand-written factory at the end.
 */
#include "domain/domain_injection.h"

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
#include "domain/use_case_factories.h"

namespace DomainInjection {

void configureInjection(ServiceLocator &locator) {
    // The first template argument is the repository; every use case after it in the same call is
    // built from that repository alone.
    registerUseCaseFactories<DebugSettingsRepository, FetchDebugSettingsUseCase, UpdateDebugSettingsUseCase>(locator);
    // The proxy checker and the speed test are built from the settings repository, together with
    // tags, access IPs, FAQ and user operations.
    registerUseCaseFactories<SettingsRepository, DeleteTegUseCase, FetchAccessIpUseCase, SetUpdateUserUseCase,
                             ChangeProtocolUseCase, FetchTagsUseCase, FetchFAQUseCase,
                             ChangeFlagPushNotificationUseCase, DeleteAccessIPUseCase, FetchFlagPushNotificationUseCase,
                             FetchProtocolUseCase, CreateAccessIPUseCase, CreateTagUseCase, FetchUserUseCase,
                             SetUpdatePasswordUseCase, CheckProxyUseCase, FetchSettingsUseCase, DeleteUserUseCase,
                             CheckSpeedUseCase>(locator);
    registerUseCaseFactories<DirectoryRepository, FetchCountriesUseCase, FetchContentUseCase>(locator);
    // Only saving goes here; restoring the session also needs the auth repository, so it is
    // registered separately below.
    registerUseCaseFactories<SessionRepository, SaveSessionStateUseCase>(locator);
    registerUseCaseFactories<TicketsRepository, FetchTicketMessagesUseCase, CreateTicketMessageUseCase,
                             MarkTicketMessagesViewedUseCase, CreateTicketUseCase, FetchTicketsUseCase>(locator);
    registerUseCaseFactories<OrdersRepository, FetchOrdersUseCase>(locator);
    // These use cases cover locally counted traffic; today's traffic from the backend belongs to
    // the ProxyRepository group below.
    registerUseCaseFactories<ProxyTrafficRepository, ClearProxyTrafficCheckpointUseCase,
                             FetchProxyTrafficCheckpointUseCase, FetchProxyTrafficUseCase, SaveProxyTrafficUseCase>(
        locator);
    registerUseCaseFactories<ProxyRepository, FetchPublicIpInfoUseCase, FetchTodaysProxyTrafficUseCase,
                             PutIdSelectedProxyUseCase, PutProxyAccessipUseCase, FetchProxyUseCase,
                             FetchMtProxiesUseCase, FetchProxyCountUseCase, ChangeNotesUseCase, PutProxyTagsUseCase,
                             DeleteProxyTagsUseCase, FetchProxyIpsUseCase, EnableProtocolUseCase, FetchProxyIdsUseCase,
                             DeleteProxyAccessipUseCase, ChangeTypeProxyUseCase, GetIdSelectedProxyUseCase>(locator);
    registerUseCaseFactories<AuthRepository, RequestRefreshTokenUseCase, RequestLogoutUseCase, RequestLoginUseCase,
                             FetchIsAuthUseCase, RequestRecoveryPasswordUseCase,
                             RequestConfirmationRecoveryPasswordUseCase, AcceptTermsUseCase, FetchAcceptTermsUseCase,
                             RequestRegistrationUseCase>(locator);
    registerUseCaseFactories<ServerHealthRepository, CheckServerHealthUseCase>(locator);
    // The locale repository also serves the dark-mode flag, so those use cases share its group.
    registerUseCaseFactories<LocaleRepository, UpdateLocalizationUseCase, FetchIsDarkModeUseCase,
                             UpdateIsDarkModeUseCase, FetchLocalizationUseCase>(locator);
    registerUseCaseFactories<LocalProxyRepository, FetchLocalProxyPasswordUseCase, UpdateLocalProxyUseCase,
                             SaveSelectedLocalProxyIdUseCase, DeleteLocalProxyUseCase, FetchSelectedLocalProxyIdUseCase,
                             UpdateLocalProxyEgressIdentityUseCase, CreateLocalProxyUseCase,
                             SaveSelectedProxySourceUseCase, FetchSelectedProxySourceUseCase, FetchLocalProxiesUseCase>(
        locator);
    // The lambda captures the locator by reference, so the locator must outlive every lookup. Both
    // repositories are fetched each time the use case is built, not when it is registered.
    locator.registerFactory<RestoreSessionStateUseCase>([&locator] {
        return std::make_shared<RestoreSessionStateUseCase>(locator.get<SessionRepository>(),
                                                            locator.get<AuthRepository>());
    });
}

}  // namespace DomainInjection
