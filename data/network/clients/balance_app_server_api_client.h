#pragma once

#include "data/network/clients/token_carrying_api_client.h"

// Balance, payment, price and partner-programme endpoints.
class BalanceAppServerApiClient : public TokenCarryingApiClient {
public:
    using TokenCarryingApiClient::TokenCarryingApiClient;
};
