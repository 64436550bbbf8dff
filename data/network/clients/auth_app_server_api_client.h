/*
 * Sets up a RestApiClient for authentication calls, with ten-second time-outs and the caller's
 * access-token interceptor.
 */
#pragma once

#include <chrono>

#include "data/network/clients/rest_api_client.h"
#include "data/network/interceptors/access_token_interceptor.h"

// Authentication endpoints: failover and the access token, no re-login,
// 10 s time-outs.
class AuthAppServerApiClient : public RestApiClient {
public:
    static constexpr std::chrono::milliseconds timeout{10'000};

    // The base URL is left to RestApiClient, which fills it from the switcher whenever the
    // settings carry none.
    AuthAppServerApiClient(std::shared_ptr<AccessTokenInterceptor> accessTokenInterceptor,
                           std::shared_ptr<ApiBaseUrlSwitcher> switcher)
        : RestApiClient(std::move(switcher), HttpSettings::withTimeouts(timeout), {std::move(accessTokenInterceptor)}) {
    }
};
