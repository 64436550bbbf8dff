#include "universal_app_tavrinor/app/logic/debug/debug_service.h"

#include "shared/build_config.h"
#include "shared/env_constants.h"

DebugService::DebugService()
    : m_serverFlavor(EnvConstants::flavor()),
      m_mockIp(BuildConfig::mockEndpointIp()),
      m_mockUsername(BuildConfig::mockEndpointUsername()),
      m_mockPassword(BuildConfig::mockEndpointPassword()) {}

void DebugService::fetchServerFlavor() {
    const Flavor flavor = EnvConstants::flavor();
    EnvConstants::setFlavor(flavor);
    if (m_serverFlavor == flavor) return;
    m_serverFlavor = flavor;
    emit changed();
}
