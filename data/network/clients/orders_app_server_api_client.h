#pragma once

#include "data/network/clients/token_carrying_api_client.h"

// Orders endpoints.
class OrdersAppServerApiClient : public TokenCarryingApiClient {
public:
    using TokenCarryingApiClient::TokenCarryingApiClient;
};
