#pragma once

#include <QString>

// Deployment settings: compiled-in defaults (CMake cache variables). In a
// build with TAVRINOR_ENV_OVERRIDES (development and test builds, not
// Release) each is overridable at run time by the environment variable of the
// same name (TAVRINOR_API_HOST_PRIMARY=127.0.0.1:8443 ...). Hosts may carry a port.
namespace BuildConfig {
QString flavor();                // TAVRINOR_FLAVOR
QString apiHostPrimary();        // TAVRINOR_API_HOST_PRIMARY
QString apiHostFallback();       // TAVRINOR_API_HOST_FALLBACK
QString apiHostDevelop();        // TAVRINOR_API_HOST_DEVELOP
QString ipInfoHost();            // TAVRINOR_IP_INFO_HOST
QString ipEchoHost();            // TAVRINOR_IP_ECHO_HOST
QString speedTestHost();         // TAVRINOR_SPEED_TEST_HOST
QString dnsOverHttpsHost();      // TAVRINOR_DNS_OVER_HTTPS_HOST (the engine's resolver, reached through the proxy)
QString connectivityCheckUrl();  // TAVRINOR_CONNECTIVITY_CHECK_URL
QString wellKnownPageUrl();      // TAVRINOR_WELL_KNOWN_PAGE_URL
QString devPanelDigest();        // TAVRINOR_DEV_PANEL_DIGEST (empty: the panel stays locked)
QString mockEndpointIp();        // TAVRINOR_MOCK_ENDPOINT_IP (developer panel default)
QString mockEndpointUsername();  // TAVRINOR_MOCK_ENDPOINT_USERNAME (developer panel default)
QString mockEndpointPassword();  // TAVRINOR_MOCK_ENDPOINT_PASSWORD (developer panel default; never logged)
QString daemonControlPort();     // TAVRINOR_DAEMON_CONTROL_PORT (the daemon's control service on 127.0.0.1)
QString extraCaFile();           // TAVRINOR_EXTRA_CA_FILE (PEM certificates trusted besides the system's)
QString publicSiteUrl();         // TAVRINOR_PUBLIC_SITE_URL (the service's web site, an absolute https address)
QString customerPanelUrl();      // TAVRINOR_CUSTOMER_PANEL_URL (the customer panel, an absolute https address)

// Whether this build reads the TAVRINOR_* overrides from the environment.
bool environmentOverrides();

// Generic lookup: the environment variable when overrides are compiled in and
// it is set (even to ""), else the default.
QString value(const char *envName, const char *compiledDefault);
}  // namespace BuildConfig
