#pragma once

#include "data/network/clients/token_carrying_api_client.h"

// Proxy endpoints.
class ProxyAppServerApiClient : public TokenCarryingApiClient {
public:
    using TokenCarryingApiClient::TokenCarryingApiClient;
};
