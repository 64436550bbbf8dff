#include "data/network/http/http_client_builder.h"

#include "data/network/http/flavor_aware_http_logger.h"
#include "shared/env_constants.h"

std::unique_ptr<HttpClient> HttpClientBuilder::buildHttpClient(std::optional<BaseOptions> options) {
    BaseOptions base;
    if (options) {
        base = std::move(*options);
    } else {
        base.baseUrl = UrlConstants::appApiBaseUrl();
    }
    auto client = std::make_unique<HttpClient>(std::move(base));
    client->addInterceptor(std::make_shared<FlavorAwareHttpLogger>());
    return client;
}
