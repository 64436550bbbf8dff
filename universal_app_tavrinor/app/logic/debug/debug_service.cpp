/*
 * Holds the debug settings as observable properties and keeps them in step with storage through
 * two use cases. Construction seeds build and environment defaults without signalling, then starts
 * an asynchronous read that overwrites them in one update group. Each update writes its property
 * first and then stores the whole current model; the server flavor is stored on its own and also
 * set in EnvConstants.
 */
#include "universal_app_tavrinor/app/logic/debug/debug_service.h"

#include <QPointer>
#include <stdexcept>

#include "shared/build_config.h"
#include "shared/env_constants.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"

DebugService::UseCases DebugService::UseCases::from(ServiceLocator &locator) {
    return {locator.get<FetchDebugSettingsUseCase>(), locator.get<UpdateDebugSettingsUseCase>()};
}

DebugService::DebugService(UseCases useCases, QObject *parent) : QObject(parent), m_useCases(std::move(useCases)) {
    // Bypassing bindings sets the starting values without change signals, before the stored
    // settings are read.
    m_serverFlavor.setValueBypassingBindings(EnvConstants::flavor());
    m_mockIp.setValueBypassingBindings(BuildConfig::mockEndpointIp());
    m_mockUsername.setValueBypassingBindings(BuildConfig::mockEndpointUsername());
    m_mockPassword.setValueBypassingBindings(BuildConfig::mockEndpointPassword());
    spawn(fetchDebugSettings());
}

QCoro::Task<void> DebugService::fetchDebugSettings() {
    QPointer<DebugService> self(this);
    const auto useCase = m_useCases.fetchDebugSettingsUseCase;
    auto reading = useCase->execute();
    const DebugSettingsModel stored = co_await std::move(reading);
    // The service may have been deleted during the read; the guarded pointer stops any member
    // access then.
    if (!self) co_return;
    // The seven stored values land together, so bindings and signals see one change; the server
    // flavor is not among them.
    PropertyUpdateGroup group;
    m_isEnabled = stored.isEnabled;
    m_useMockEndpoint = stored.useMockEndpoint;
    m_mockIp = stored.mockIp;
    m_mockPortHttp = stored.mockPortHttp;
    m_mockPortSocks5 = stored.mockPortSocks5;
    m_mockUsername = stored.mockUsername;
    m_mockPassword = stored.mockPassword;
}

void DebugService::fetchServerFlavor() {
    // When no flavor is stored, the current EnvConstants flavor is kept, so the property and the
    // global agree.
    const Flavor flavor = m_useCases.fetchDebugSettingsUseCase->fetchServerFlavor().value_or(EnvConstants::flavor());
    EnvConstants::setFlavor(flavor);
    m_serverFlavor = flavor;
}

DebugSettingsModel DebugService::currentModel() const {
    return DebugSettingsModel{isEnabled(),      useMockEndpoint(), mockIp(),      mockPortHttp(),
                              mockPortSocks5(), mockUsername(),    mockPassword()};
}

QCoro::Task<void> DebugService::storeCurrentModel() {
    const auto useCase = m_useCases.updateDebugSettingsUseCase;
    auto storing = useCase->execute(currentModel());
    co_await std::move(storing);
}

QCoro::Task<void> DebugService::updateIsEnabled(bool value) {
    // The property is written before the store task is made, so the stored model carries the new
    // value.
    m_isEnabled = value;
    return storeCurrentModel();
}

QCoro::Task<void> DebugService::updateSingBoxLogsEnabled(bool value) {
    // Kept in memory only: the stored model has no field for it.
    m_isSingBoxLogsEnabled = value;
    co_return;
}

QCoro::Task<void> DebugService::updateUseMockEndpoint(bool value) {
    m_useMockEndpoint = value;
    return storeCurrentModel();
}

QCoro::Task<void> DebugService::updateMockData(QString ip, std::optional<qint64> portHttp,
                                               std::optional<qint64> portSocks5, QString username, QString password) {
    {
        PropertyUpdateGroup group;
        m_mockIp = ip;
        // An absent port keeps the current one.
        if (portHttp) m_mockPortHttp = *portHttp;
        if (portSocks5) m_mockPortSocks5 = *portSocks5;
        m_mockUsername = username;
        m_mockPassword = password;
    }
    return storeCurrentModel();
}

QCoro::Task<void> DebugService::resetMockToDefaults() {
    return updateMockData(BuildConfig::mockEndpointIp(), defaultMockPortHttp, defaultMockPortSocks5,
                          BuildConfig::mockEndpointUsername(), BuildConfig::mockEndpointPassword());
}

QCoro::Task<void> DebugService::switchToOppositeServer() {
    QPointer<DebugService> self(this);
    // Any flavor other than production switches to production; production switches to develop.
    const Flavor next = serverFlavor() == Flavor::production ? Flavor::develop : Flavor::production;
    const auto useCase = m_useCases.updateDebugSettingsUseCase;
    auto storing = useCase->updateServerFlavor(next);
    const bool stored = co_await std::move(storing);
    // On a failed save neither the global flavor nor the property changes, and the caller gets the
    // exception.
    if (!stored) throw std::runtime_error("Server environment was not saved");
    EnvConstants::setFlavor(next);
    // The global flavor changes even if the service is gone; the property only while it lives.
    if (self) m_serverFlavor = next;
}
