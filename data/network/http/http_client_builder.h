#pragma once

#include <memory>
#include <optional>

#include "data/network/http/http_client.h"

// Builds the HTTP clients of the REST clients, the re-login path and the
// public-IP lookup: the given options (90 s time-outs and redirects on where
// absent; no options at all means the first base URL of the current list),
// the built-in content-type step, then the flavor-aware HTTP log.
class HttpClientBuilder {
public:
    static std::unique_ptr<HttpClient> buildHttpClient(std::optional<BaseOptions> options = std::nullopt);
};
