#pragma once

#include "data/network/clients/token_carrying_api_client.h"

// User, settings and ticket endpoints.
class SettingsAppServerApiClient : public TokenCarryingApiClient {
public:
    using TokenCarryingApiClient::TokenCarryingApiClient;
};
