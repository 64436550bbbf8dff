/*
 * Gives locale tests a locator holding the fake repositories and the domain block. It keeps the
 * fake locale repository so a test can preset it or read back what was written. service() builds a
 * LocaleService whose platform language is the string passed in.
 */
#pragma once

#include <QString>
#include <memory>

#include "domain/domain_injection.h"
#include "domain/fakes/fake_repository_registration.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"

// A locale service over the fake preference store, on a platform of the
// test's choosing.
struct LocaleFixture {
    LocaleFixture() {
        DomainFakes::registerFakeRepositories(locator);
        DomainInjection::configureInjection(locator);
        // The cast yields null if the registered repository is not the fake.
        store = std::dynamic_pointer_cast<DomainFakes::FakeLocaleRepository>(locator.get<LocaleRepository>());
    }

    std::shared_ptr<LocaleService> service(const QString &platformLanguage) {
        return std::make_shared<LocaleService>(LocaleService::UseCases::from(locator),
                                               [platformLanguage] { return platformLanguage; });
    }

    ServiceLocator locator;
    std::shared_ptr<DomainFakes::FakeLocaleRepository> store;
};
