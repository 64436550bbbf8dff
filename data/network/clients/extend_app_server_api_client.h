#pragma once

#include "data/network/clients/token_carrying_api_client.h"

// Renewal endpoints.
class ExtendAppServerApiClient : public TokenCarryingApiClient {
public:
    using TokenCarryingApiClient::TokenCarryingApiClient;
};
