#pragma once

#include "data/network/clients/rest_api_client.h"

// Directory endpoints (countries, content): failover only, never a token.
class DirectoryAppServerApiClient : public RestApiClient {
public:
    explicit DirectoryAppServerApiClient(std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                                         QList<std::shared_ptr<Interceptor>> interceptors = {})
        : RestApiClient(std::move(switcher), {}, std::move(interceptors)) {}
};
