#include <gtest/gtest.h>

#include "domain/domain_injection.h"
#include "domain/fakes/fake_local_repositories.h"
#include "domain/fakes/fake_repositories.h"
#include "domain/use_case_list.h"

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

}  // namespace

TEST(DomainInjection, RegistersEverySeventyFourUseCasesAsFactories) {
    ServiceLocator locator;
    DomainInjection::configureInjection(locator);
    static_assert(domaintest::DomainUseCases::size == 74);
    const int registered = domaintest::DomainUseCases::countRegistered(locator);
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
