/*
 * Defines a compile-time list of use-case types and the full list of domain use cases, so tests
 * can compare it with what a ServiceLocator reports. UseCaseList turns its type pack into a count
 * and two fold expressions that query the locator once per type. Callers compare those sums with
 * size to see whether every listed use case is registered and can be built. The order of the types
 * does not change any result.
 */
#pragma once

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
#include "shared/service_locator.h"

namespace domaintest {

// size is the pack length, the figure both sums are compared with. A type listed twice is counted
// twice in size and in both folds. These unary folds over + need at least one type, so an empty
// list makes them ill-formed once they are called.
template <typename... UseCases>
struct UseCaseList {
    static constexpr int size = sizeof...(UseCases);

    // Adds one per registered type without constructing anything, so the sum equals size only when
    // all of the types are registered.
    static int countRegistered(const ServiceLocator &locator) { return (int(locator.isRegistered<UseCases>()) + ...); }
    // Looks every one up; the locator's error when one cannot be built.
    static int lookUpAll(ServiceLocator &locator) { return (int(locator.get<UseCases>() != nullptr) + ...); }
};

// Every use case the domain registration holds.
using DomainUseCases = UseCaseList<
    FetchDebugSettingsUseCase, UpdateDebugSettingsUseCase, DeleteTegUseCase, FetchAccessIpUseCase, SetUpdateUserUseCase,
    ChangeProtocolUseCase, FetchTagsUseCase, FetchFAQUseCase, ChangeFlagPushNotificationUseCase, DeleteAccessIPUseCase,
    FetchFlagPushNotificationUseCase, FetchProtocolUseCase, CreateAccessIPUseCase, CreateTagUseCase, FetchUserUseCase,
    SetUpdatePasswordUseCase, CheckProxyUseCase, FetchSettingsUseCase, DeleteUserUseCase, CheckSpeedUseCase,
    FetchCountriesUseCase, FetchContentUseCase, SaveSessionStateUseCase, FetchTicketMessagesUseCase,
    CreateTicketMessageUseCase, MarkTicketMessagesViewedUseCase, CreateTicketUseCase, FetchTicketsUseCase,
    FetchOrdersUseCase, ClearProxyTrafficCheckpointUseCase, FetchProxyTrafficCheckpointUseCase,
    FetchProxyTrafficUseCase, SaveProxyTrafficUseCase, FetchPublicIpInfoUseCase, FetchTodaysProxyTrafficUseCase,
    PutIdSelectedProxyUseCase, PutProxyAccessipUseCase, FetchProxyUseCase, FetchMtProxiesUseCase,
    FetchProxyCountUseCase, ChangeNotesUseCase, PutProxyTagsUseCase, DeleteProxyTagsUseCase, FetchProxyIpsUseCase,
    EnableProtocolUseCase, FetchProxyIdsUseCase, DeleteProxyAccessipUseCase, ChangeTypeProxyUseCase,
    GetIdSelectedProxyUseCase, RequestRefreshTokenUseCase, RequestLogoutUseCase, RequestLoginUseCase,
    FetchIsAuthUseCase, RequestRecoveryPasswordUseCase, RequestConfirmationRecoveryPasswordUseCase, AcceptTermsUseCase,
    FetchAcceptTermsUseCase, RequestRegistrationUseCase, CheckServerHealthUseCase, UpdateLocalizationUseCase,
    FetchIsDarkModeUseCase, UpdateIsDarkModeUseCase, FetchLocalizationUseCase, FetchLocalProxyPasswordUseCase,
    UpdateLocalProxyUseCase, SaveSelectedLocalProxyIdUseCase, DeleteLocalProxyUseCase, FetchSelectedLocalProxyIdUseCase,
    UpdateLocalProxyEgressIdentityUseCase, CreateLocalProxyUseCase, SaveSelectedProxySourceUseCase,
    FetchSelectedProxySourceUseCase, FetchLocalProxiesUseCase, RestoreSessionStateUseCase>;

}  // namespace domaintest
