# Settings the client needs but that belong to the deployment, not the code.
# Each is a cache variable (set with -D at configure time). Development and
# test builds also let the environment variable of the same name override it
# at run time (see shared/build_config.h), so tests and local runs point at
# loopback fakes; a Release build compiles that out, so a shipped build's
# hosts, flavor and developer-panel digest cannot be changed from outside.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(_tavrinor_env_overrides_default OFF)
else()
  set(_tavrinor_env_overrides_default ON)
endif()
option(TAVRINOR_ENV_OVERRIDES "Let TAVRINOR_* environment variables override the build settings and the time scale"
       ${_tavrinor_env_overrides_default})
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND TAVRINOR_ENV_OVERRIDES)
  message(WARNING "TAVRINOR_ENV_OVERRIDES is on in a Release build: the environment can redirect its API hosts")
endif()
set(TAVRINOR_FLAVOR "production" CACHE STRING "Build flavor: production or develop")
set(TAVRINOR_API_HOST_PRIMARY "api.tavrinor.com" CACHE STRING "Primary API host[:port]")
set(TAVRINOR_API_HOST_FALLBACK "api2.tavrinor.com" CACHE STRING "Fallback API host[:port]")
set(TAVRINOR_API_HOST_DEVELOP "dev-api.tavrinor.com" CACHE STRING "Development API host[:port]")
set(TAVRINOR_IP_INFO_HOST "ipinfo.tavrinor.com" CACHE STRING "IP-information service host[:port]")
set(TAVRINOR_IP_ECHO_HOST "ip.tavrinor.com" CACHE STRING "IP-echo service host[:port]")
set(TAVRINOR_SPEED_TEST_HOST "speed.tavrinor.com" CACHE STRING "Speed-test service host[:port]")
set(TAVRINOR_DNS_OVER_HTTPS_HOST "cloudflare-dns.com" CACHE STRING "DNS-over-HTTPS resolver the engine reaches through the proxy (serves /dns-query on 443)")
set(TAVRINOR_CONNECTIVITY_CHECK_URL "http://connectivity.tavrinor.com/generate_204" CACHE STRING "Connectivity-check URL (answers 204)")
set(TAVRINOR_WELL_KNOWN_PAGE_URL "https://www.tavrinor.com/" CACHE STRING "Well-known page used for the speed test's ping")
set(TAVRINOR_DEV_PANEL_DIGEST "" CACHE STRING "SHA-256 hex digest of the developer-panel password (empty: panel locked)")
set(TAVRINOR_MOCK_ENDPOINT_IP "127.0.0.1" CACHE STRING "Developer panel: default address of the mock proxy endpoint")
set(TAVRINOR_MOCK_ENDPOINT_USERNAME "" CACHE STRING "Developer panel: default user name of the mock proxy endpoint")
set(TAVRINOR_MOCK_ENDPOINT_PASSWORD "" CACHE STRING "Developer panel: default password of the mock proxy endpoint")
set(TAVRINOR_DAEMON_CONTROL_PORT "10086" CACHE STRING "Loopback port of the daemon's control service")
set(TAVRINOR_EXTRA_CA_FILE "" CACHE STRING "PEM file of CA certificates trusted besides the system's (empty: none)")
set(TAVRINOR_PUBLIC_SITE_URL "https://tavrinor.com/" CACHE STRING "The service's public web site, opened by the settings' \"More options\"")
set(TAVRINOR_CUSTOMER_PANEL_URL "https://panel.tavrinor.com/" CACHE STRING "The customer panel's web address (the partner page hides referral links to its host)")
set(TAVRINOR_BUILD_CONFIG_VARS
  TAVRINOR_FLAVOR TAVRINOR_API_HOST_PRIMARY TAVRINOR_API_HOST_FALLBACK TAVRINOR_API_HOST_DEVELOP
  TAVRINOR_IP_INFO_HOST TAVRINOR_IP_ECHO_HOST TAVRINOR_SPEED_TEST_HOST TAVRINOR_DNS_OVER_HTTPS_HOST
  TAVRINOR_CONNECTIVITY_CHECK_URL TAVRINOR_WELL_KNOWN_PAGE_URL TAVRINOR_DEV_PANEL_DIGEST
  TAVRINOR_MOCK_ENDPOINT_IP TAVRINOR_MOCK_ENDPOINT_USERNAME TAVRINOR_MOCK_ENDPOINT_PASSWORD
  TAVRINOR_DAEMON_CONTROL_PORT TAVRINOR_EXTRA_CA_FILE TAVRINOR_PUBLIC_SITE_URL
  TAVRINOR_CUSTOMER_PANEL_URL)

include(DevPanelDigest)
tavrinor_check_dev_panel_digest("${TAVRINOR_DEV_PANEL_DIGEST}")
