/*
 * Gathers the domain use cases that application services call into one bundle, AppUseCases. Each
 * member is an AppUseCase wrapper that looks up its use case in the locator while the bundle is
 * being constructed. Every listed type must therefore be resolvable by then. Through -> and * the
 * wrappers give only const access, while get() hands out the shared pointer itself. A
 * static_assert at the end ties the number of members to memberCount.
 */
#pragma once

#include <memory>

#include "domain/use_cases/auth_use_cases.h"
#include "domain/use_cases/debug_use_cases.h"
#include "domain/use_cases/directory_use_cases.h"
#include "domain/use_cases/local_proxy_use_cases.h"
#include "domain/use_cases/locale_use_cases.h"
#include "domain/use_cases/orders_use_cases.h"
#include "domain/use_cases/proxy_use_cases.h"
#include "domain/use_cases/server_health_use_cases.h"
#include "domain/use_cases/session_use_cases.h"
#include "domain/use_cases/settings_use_cases.h"
#include "domain/use_cases/tickets_use_cases.h"
#include "shared/service_locator.h"

// One use case of the bundle, resolved from the locator when the bundle is built.
template <typename T>
class AppUseCase {
public:
    // The lookup runs in the member initializer, so any failure of locator.get surfaces when the
    // bundle is constructed, not when the use case is first called.
    explicit AppUseCase(ServiceLocator &locator) : m_useCase(locator.get<T>()) {}
    // Returns a pointer to const, so only the use case's const member functions can be called
    // through the arrow.
    const T *operator->() const { return m_useCase.get(); }
    const T &operator*() const { return *m_useCase; }
    // The shared pointer itself: a caller that copies it shares ownership of the use case and
    // keeps it alive beyond the bundle.
    const std::shared_ptr<T> &get() const { return m_useCase; }

private:
    std::shared_ptr<T> m_useCase;
};

// The application services' way to the domain's use cases: one instance of
// each, built when the bundle is (it is registered as a factory, so every
// service holds its own bundle). No behaviour of its own: a service calls
// `useCases.fetchOrdersUseCase->execute(...)`.
class AppUseCases {
    // Stored as a reference, so a bundle must not outlive the locator it was built from.
    ServiceLocator &m_locator;  // first: the members below are built from it

public:
    // Must equal the number of AppUseCase members below. Because each wrapper is one shared_ptr,
    // the class size grows by one wrapper per member, and the static_assert compares sizes.
    static constexpr int memberCount = 69;

    // Members are initialised in declaration order after m_locator, so every default member
    // initializer sees a bound reference. One construction performs 69 locator lookups.
    explicit AppUseCases(ServiceLocator &locator) : m_locator(locator) {}

    // Authentication.
    AppUseCase<FetchIsAuthUseCase> fetchIsAuthUseCase{m_locator};
    AppUseCase<RequestLoginUseCase> requestLoginUseCase{m_locator};
    AppUseCase<RequestRegistrationUseCase> requestRegistrationUseCase{m_locator};
    AppUseCase<RequestRecoveryPasswordUseCase> requestRecoveryPasswordUseCase{m_locator};
    AppUseCase<RequestRefreshTokenUseCase> requestRefreshTokenUseCase{m_locator};
    AppUseCase<RequestLogoutUseCase> requestLogoutUseCase{m_locator};  // the settings area's log-out
    AppUseCase<RequestConfirmationRecoveryPasswordUseCase> requestConfirmationRecoveryPasswordUseCase{m_locator};
    // Same type as requestLogoutUseCase but looked up separately. Whether both refer to one object
    // depends on how RequestLogoutUseCase is registered in the locator.
    AppUseCase<RequestLogoutUseCase> logOutUseCase{m_locator};  // the main service's log-out
    AppUseCase<FetchAcceptTermsUseCase> fetchAcceptTermsUseCase{m_locator};
    AppUseCase<AcceptTermsUseCase> acceptTermsUseCase{m_locator};

    // User and settings.
    AppUseCase<FetchUserUseCase> fetchUserUseCase{m_locator};
    AppUseCase<DeleteUserUseCase> deleteUserUseCase{m_locator};
    AppUseCase<FetchSettingsUseCase> fetchSettingsUseCase{m_locator};
    AppUseCase<FetchTagsUseCase> fetchTagsUseCase{m_locator};
    AppUseCase<FetchAccessIpUseCase> fetchAccessIpUseCase{m_locator};
    AppUseCase<FetchFAQUseCase> fetchFAQUseCase{m_locator};
    AppUseCase<SetUpdatePasswordUseCase> setUpdatePasswordUseCase{m_locator};
    AppUseCase<DeleteAccessIPUseCase> deleteAccessIPUseCase{m_locator};
    AppUseCase<CreateAccessIPUseCase> createAccessIPUseCase{m_locator};
    AppUseCase<DeleteTegUseCase> deleteTegUseCase{m_locator};
    AppUseCase<CreateTagUseCase> createTagUseCase{m_locator};
    AppUseCase<FetchProtocolUseCase> fetchProtocolUseCase{m_locator};
    AppUseCase<ChangeProtocolUseCase> changeProtocolUseCase{m_locator};
    AppUseCase<FetchFlagPushNotificationUseCase> fetchFlagPushNotificationUseCase{m_locator};
    AppUseCase<ChangeFlagPushNotificationUseCase> changeFlagPushNotificationUseCase{m_locator};
    AppUseCase<CheckProxyUseCase> checkProxyUseCase{m_locator};
    AppUseCase<CheckSpeedUseCase> checkSpeedUseCase{m_locator};

    // Session.
    AppUseCase<RestoreSessionStateUseCase> restoreSessionStateUseCase{m_locator};
    AppUseCase<SaveSessionStateUseCase> saveSessionStateUseCase{m_locator};

    // Tickets.
    AppUseCase<CreateTicketUseCase> createTicketUseCase{m_locator};
    AppUseCase<CreateTicketMessageUseCase> createTicketMessageUseCase{m_locator};
    AppUseCase<FetchTicketsUseCase> fetchTicketsUseCase{m_locator};
    AppUseCase<FetchTicketMessagesUseCase> fetchTicketMessagesUseCase{m_locator};
    AppUseCase<MarkTicketMessagesViewedUseCase> markTicketMessagesViewedUseCase{m_locator};

    // Bought proxies.
    AppUseCase<FetchPublicIpInfoUseCase> fetchPublicIpInfoUseCase{m_locator};
    AppUseCase<FetchTodaysProxyTrafficUseCase> fetchTodaysProxyTrafficUseCase{m_locator};
    AppUseCase<FetchProxyUseCase> fetchProxyUseCase{m_locator};
    AppUseCase<FetchMtProxiesUseCase> fetchMtProxiesUseCase{m_locator};
    AppUseCase<FetchProxyCountUseCase> fetchProxyCountUseCase{m_locator};
    AppUseCase<PutProxyAccessipUseCase> putProxyAccessipUseCase{m_locator};
    AppUseCase<PutProxyTagsUseCase> putProxyTagsUseCase{m_locator};
    AppUseCase<DeleteProxyAccessipUseCase> deleteProxyAccessipUseCase{m_locator};
    AppUseCase<DeleteProxyTagsUseCase> deleteProxyTagsUseCase{m_locator};
    AppUseCase<ChangeNotesUseCase> changeNotesUseCase{m_locator};
    AppUseCase<GetIdSelectedProxyUseCase> getIdSelectedProxyUseCase{m_locator};
    AppUseCase<PutIdSelectedProxyUseCase> putIdSelectedProxyUseCase{m_locator};
    AppUseCase<ChangeTypeProxyUseCase> changeTypeProxyUseCase{m_locator};
    AppUseCase<FetchProxyIdsUseCase> fetchProxyIdsUseCase{m_locator};
    AppUseCase<FetchProxyIpsUseCase> fetchProxyIpsUseCase{m_locator};
    AppUseCase<EnableProtocolUseCase> enableProtocolUseCase{m_locator};

    // Own proxies.
    AppUseCase<FetchLocalProxiesUseCase> fetchLocalProxiesUseCase{m_locator};
    AppUseCase<CreateLocalProxyUseCase> createLocalProxyUseCase{m_locator};
    AppUseCase<UpdateLocalProxyUseCase> updateLocalProxyUseCase{m_locator};
    AppUseCase<UpdateLocalProxyEgressIdentityUseCase> updateLocalProxyEgressIdentityUseCase{m_locator};
    AppUseCase<DeleteLocalProxyUseCase> deleteLocalProxyUseCase{m_locator};
    AppUseCase<FetchLocalProxyPasswordUseCase> fetchLocalProxyPasswordUseCase{m_locator};
    AppUseCase<FetchSelectedLocalProxyIdUseCase> fetchSelectedLocalProxyIdUseCase{m_locator};
    AppUseCase<SaveSelectedLocalProxyIdUseCase> saveSelectedLocalProxyIdUseCase{m_locator};
    AppUseCase<FetchSelectedProxySourceUseCase> fetchSelectedProxySourceUseCase{m_locator};
    AppUseCase<SaveSelectedProxySourceUseCase> saveSelectedProxySourceUseCase{m_locator};

    // Directory and language.
    AppUseCase<FetchCountriesUseCase> fetchCountriesUseCase{m_locator};
    AppUseCase<FetchContentUseCase> fetchContentUseCase{m_locator};
    AppUseCase<FetchLocalizationUseCase> fetchLocalizationUseCase{m_locator};
    AppUseCase<UpdateLocalizationUseCase> updateLocalizationUseCase{m_locator};
    AppUseCase<FetchIsDarkModeUseCase> fetchIsDarkModeUseCase{m_locator};

    // Orders, developer settings, server health.
    AppUseCase<FetchOrdersUseCase> fetchOrdersUseCase{m_locator};
    AppUseCase<FetchDebugSettingsUseCase> fetchDebugSettingsUseCase{m_locator};
    AppUseCase<UpdateDebugSettingsUseCase> updateDebugSettingsUseCase{m_locator};
    AppUseCase<CheckServerHealthUseCase> checkServerHealthUseCase{m_locator};
};

// Every member is one AppUseCase: a member added or dropped without changing
// the count fails here.
static_assert(sizeof(AppUseCases) ==
              sizeof(ServiceLocator *) + AppUseCases::memberCount * sizeof(AppUseCase<FetchIsAuthUseCase>));
