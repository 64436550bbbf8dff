/*
 * Resolves each deployment setting by name. It takes the environment variable when the build
 * compiled overrides in and the variable is set, and otherwise the default fixed at build time.
 * Every accessor is one call to value with its own variable name and default, read again on each
 * call.
 */
#include "shared/build_config.h"

#include <QByteArray>

#include "shared/build_config_defaults.h"

namespace BuildConfig {

// Fixed when the program is compiled; nothing at run time changes it.
bool environmentOverrides() { return TAVRINOR_ENV_OVERRIDES != 0; }

QString value(const char *envName, const char *compiledDefault) {
#if TAVRINOR_ENV_OVERRIDES
    // A variable that is set but empty still wins, so an override can clear a setting.
    if (qEnvironmentVariableIsSet(envName)) return qEnvironmentVariable(envName);
#else
    // Without overrides the name is never read, and the environment cannot change any setting.
    Q_UNUSED(envName)
#endif
    return QString::fromUtf8(compiledDefault);
}

// Each default macro is the variable's name with DEFAULT_ inserted after the first underscore.
QString flavor() { return value("TAVRINOR_FLAVOR", TAVRINOR_DEFAULT_FLAVOR); }
QString apiHostPrimary() { return value("TAVRINOR_API_HOST_PRIMARY", TAVRINOR_DEFAULT_API_HOST_PRIMARY); }
QString apiHostFallback() { return value("TAVRINOR_API_HOST_FALLBACK", TAVRINOR_DEFAULT_API_HOST_FALLBACK); }
QString apiHostDevelop() { return value("TAVRINOR_API_HOST_DEVELOP", TAVRINOR_DEFAULT_API_HOST_DEVELOP); }
QString ipInfoHost() { return value("TAVRINOR_IP_INFO_HOST", TAVRINOR_DEFAULT_IP_INFO_HOST); }
QString ipEchoHost() { return value("TAVRINOR_IP_ECHO_HOST", TAVRINOR_DEFAULT_IP_ECHO_HOST); }
QString speedTestHost() { return value("TAVRINOR_SPEED_TEST_HOST", TAVRINOR_DEFAULT_SPEED_TEST_HOST); }
QString dnsOverHttpsHost() { return value("TAVRINOR_DNS_OVER_HTTPS_HOST", TAVRINOR_DEFAULT_DNS_OVER_HTTPS_HOST); }
QString connectivityCheckUrl() {
    return value("TAVRINOR_CONNECTIVITY_CHECK_URL", TAVRINOR_DEFAULT_CONNECTIVITY_CHECK_URL);
}
QString wellKnownPageUrl() { return value("TAVRINOR_WELL_KNOWN_PAGE_URL", TAVRINOR_DEFAULT_WELL_KNOWN_PAGE_URL); }
QString devPanelDigest() { return value("TAVRINOR_DEV_PANEL_DIGEST", TAVRINOR_DEFAULT_DEV_PANEL_DIGEST); }
QString mockEndpointIp() { return value("TAVRINOR_MOCK_ENDPOINT_IP", TAVRINOR_DEFAULT_MOCK_ENDPOINT_IP); }
QString mockEndpointUsername() {
    return value("TAVRINOR_MOCK_ENDPOINT_USERNAME", TAVRINOR_DEFAULT_MOCK_ENDPOINT_USERNAME);
}
QString mockEndpointPassword() {
    return value("TAVRINOR_MOCK_ENDPOINT_PASSWORD", TAVRINOR_DEFAULT_MOCK_ENDPOINT_PASSWORD);
}
QString daemonControlPort() { return value("TAVRINOR_DAEMON_CONTROL_PORT", TAVRINOR_DEFAULT_DAEMON_CONTROL_PORT); }
QString extraCaFile() { return value("TAVRINOR_EXTRA_CA_FILE", TAVRINOR_DEFAULT_EXTRA_CA_FILE); }
QString publicSiteUrl() { return value("TAVRINOR_PUBLIC_SITE_URL", TAVRINOR_DEFAULT_PUBLIC_SITE_URL); }
QString customerPanelUrl() { return value("TAVRINOR_CUSTOMER_PANEL_URL", TAVRINOR_DEFAULT_CUSTOMER_PANEL_URL); }

}  // namespace BuildConfig
