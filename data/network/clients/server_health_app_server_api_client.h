#pragma once

#include <chrono>

#include "data/network/clients/rest_api_client.h"

// One server-health probe: the given base URL, no failover, no token, 5 s
// time-outs, redirects not followed.
class ServerHealthAppServerApiClient : public RestApiClient {
public:
    static constexpr std::chrono::milliseconds timeout{5'000};

    ServerHealthAppServerApiClient(std::shared_ptr<ApiBaseUrlSwitcher> switcher, QString baseUrl)
        : RestApiClient(std::move(switcher), settings(std::move(baseUrl)), {}, DefaultInterceptors::skip) {}

private:
    static HttpSettings settings(QString baseUrl) {
        HttpSettings s = HttpSettings::withTimeouts(timeout, std::move(baseUrl));
        s.followRedirects = false;
        return s;
    }
};
