#pragma once

#include <memory>

#include "data/network/clients/rest_api_client.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"

// The one constructor the five token-carrying clients share: failover, then
// re-login, then the access token (90 s time-outs, the active base URL).
class TokenCarryingApiClient : public RestApiClient {
public:
    TokenCarryingApiClient(std::shared_ptr<AccessTokenInterceptor> accessTokenInterceptor,
                           std::shared_ptr<UpdateTokenInterceptor> updateTokenInterceptor,
                           std::shared_ptr<ApiBaseUrlSwitcher> switcher)
        : RestApiClient(std::move(switcher), {},
                        {std::move(updateTokenInterceptor), std::move(accessTokenInterceptor)}) {}
};
