/*
 * Checks that DomainInjection::configureInjection registers the use cases listed in
 * domaintest::DomainUseCases, rejects a second run, and does not supply the repositories those use
 * cases need.
 */
#include <gtest/gtest.h>

#include "domain/domain_injection.h"
#include "domain/use_case_list.h"

TEST(DomainInjection, RegistersEverySeventyFourUseCasesAsFactories) {
    ServiceLocator locator;
    DomainInjection::configureInjection(locator);
    // Fixes the list size at compile time, so changing the list breaks the build before the
    // runtime count is checked.
    static_assert(domaintest::DomainUseCases::size == 74);
    const int registered = domaintest::DomainUseCases::countRegistered(locator);
    EXPECT_EQ(registered, 74);
    EXPECT_FALSE(locator.isRegistered<VerifyDevPasswordUseCase>());
    // A second registration is a programming error.
    EXPECT_THROW(DomainInjection::configureInjection(locator), std::logic_error);
}

TEST(DomainInjection, LookupBeforeRepositoriesAreRegisteredFails) {
    ServiceLocator locator;
    DomainInjection::configureInjection(locator);
    // Registration succeeded, but building these use cases looks up repositories that this locator
    // lacks, so get throws.
    EXPECT_THROW(locator.get<FetchProxyUseCase>(), std::logic_error);
    EXPECT_THROW(locator.get<RestoreSessionStateUseCase>(), std::logic_error);
    EXPECT_THROW(locator.get<UpdateIsDarkModeUseCase>(), std::logic_error);  // still looks its repository up
}
