#pragma once

#include <memory>

#include "data/network/http/http_client.h"

// Builds the HTTP clients of the REST clients, the re-login path and the
// public-IP lookup: the given settings (HttpSettings' defaults: 90 s
// time-outs, redirects followed, no base URL), the built-in content-type
// step, then the flavor-aware HTTP log.
class HttpClientBuilder {
public:
    static std::unique_ptr<HttpClient> buildHttpClient(HttpSettings settings = {});
};
