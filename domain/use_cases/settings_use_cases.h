/*
 * Declares the account-settings use cases (user, password, access IPs, tags, FAQ, protocol,
 * push-notification flag, proxy and speed checks, account deletion), each paired through
 * TAVRINOR_FORWARDING_USE_CASE with one SettingsRepository member. Two written-out classes follow:
 * one asks for the notification settings with a fixed argument, and one has no operation but is
 * built from the repository like the rest.
 */
#pragma once

#include <QCoroTask>
#include <memory>

#include "domain/repositories/settings_repository.h"
#include "domain/forwarding_use_case.h"

TAVRINOR_FORWARDING_USE_CASE(FetchUserUseCase, &SettingsRepository::fetchUser)
TAVRINOR_FORWARDING_USE_CASE(SetUpdatePasswordUseCase, &SettingsRepository::updatePassword)
TAVRINOR_FORWARDING_USE_CASE(FetchAccessIpUseCase, &SettingsRepository::fetchAccessIp)
TAVRINOR_FORWARDING_USE_CASE(CreateAccessIPUseCase, &SettingsRepository::createAccessIp)
TAVRINOR_FORWARDING_USE_CASE(DeleteAccessIPUseCase, &SettingsRepository::deleteAccessIp)
TAVRINOR_FORWARDING_USE_CASE(FetchTagsUseCase, &SettingsRepository::fetchTags)
TAVRINOR_FORWARDING_USE_CASE(CreateTagUseCase, &SettingsRepository::createTags)
TAVRINOR_FORWARDING_USE_CASE(DeleteTegUseCase, &SettingsRepository::deleteTags)
TAVRINOR_FORWARDING_USE_CASE(FetchFAQUseCase, &SettingsRepository::fetchFAQ)
TAVRINOR_FORWARDING_USE_CASE(FetchProtocolUseCase, &SettingsRepository::fetchProtocol)
TAVRINOR_FORWARDING_USE_CASE(ChangeProtocolUseCase, &SettingsRepository::changeProtokol)
TAVRINOR_FORWARDING_USE_CASE(FetchFlagPushNotificationUseCase, &SettingsRepository::fetchFlagPushNotification)
TAVRINOR_FORWARDING_USE_CASE(ChangeFlagPushNotificationUseCase, &SettingsRepository::changeFlagPushNotification)
TAVRINOR_FORWARDING_USE_CASE(CheckProxyUseCase, &SettingsRepository::checkProxy)
TAVRINOR_FORWARDING_USE_CASE(CheckSpeedUseCase, &SettingsRepository::checkSpeed)
TAVRINOR_FORWARDING_USE_CASE(DeleteUserUseCase, &SettingsRepository::deleteAccount)

// The notification settings; always asks for the mock settings.
class FetchSettingsUseCase {
public:
    // The moved-in pointer keeps the repository alive as long as this use case lives.
    explicit FetchSettingsUseCase(std::shared_ptr<SettingsRepository> repository)
        : m_repository(std::move(repository)) {}

    // The only operation: it passes true as the single argument of fetchSettingsUser on every
    // call.
    QCoro::Task<Result<SettingsModel>> executeMock() const {
        return UseCaseSupport::forward<&SettingsRepository::fetchSettingsUser>(m_repository, true);
    }

private:
    std::shared_ptr<SettingsRepository> m_repository;
};

// Registered for the application's bundle of use cases; it has no operation
// and keeps no repository.
class SetUpdateUserUseCase {
public:
    // Takes the repository only because registerUseCaseFactories builds every use case from
    // locator.get<Repository>(); the argument is dropped.
    explicit SetUpdateUserUseCase(const std::shared_ptr<SettingsRepository> & /*repository*/) {}
};
