/*
 * Binds each of the twelve repository interfaces used by the domain to its in-memory fake in a
 * ServiceLocator, so use cases can be resolved in tests without a real data layer. Each binding
 * goes through registerLazySingleton with a factory that builds a fresh, default-constructed fake.
 */
#pragma once

#include <memory>

#include "domain/fakes/fake_local_repositories.h"
#include "domain/fakes/fake_repositories.h"
#include "shared/service_locator.h"

namespace DomainFakes {

template <typename Interface, typename Fake>
void registerFakeRepository(ServiceLocator &locator) {
    // The lambda captures nothing and default-constructs the fake; the shared_ptr to Fake converts
    // to one to Interface.
    locator.registerLazySingleton<Interface>([] { return std::make_shared<Fake>(); });
}

// Every repository interface the domain's use cases are built from, as a
// lazy singleton of its in-memory fake: a data layer for tests.
inline void registerFakeRepositories(ServiceLocator &locator) {
    // One call per interface; the order of the calls has no effect on the bindings.
    registerFakeRepository<DebugSettingsRepository, FakeDebugSettingsRepository>(locator);
    registerFakeRepository<SettingsRepository, FakeSettingsRepository>(locator);
    registerFakeRepository<DirectoryRepository, FakeDirectoryRepository>(locator);
    registerFakeRepository<SessionRepository, FakeSessionRepository>(locator);
    registerFakeRepository<TicketsRepository, FakeTicketsRepository>(locator);
    registerFakeRepository<OrdersRepository, FakeOrdersRepository>(locator);
    registerFakeRepository<ProxyTrafficRepository, FakeProxyTrafficRepository>(locator);
    registerFakeRepository<ProxyRepository, FakeProxyRepository>(locator);
    registerFakeRepository<AuthRepository, FakeAuthRepository>(locator);
    registerFakeRepository<ServerHealthRepository, FakeServerHealthRepository>(locator);
    registerFakeRepository<LocaleRepository, FakeLocaleRepository>(locator);
    registerFakeRepository<LocalProxyRepository, FakeLocalProxyRepository>(locator);
}

}  // namespace DomainFakes
