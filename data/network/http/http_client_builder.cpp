/*
 * Builds an HttpClient from the given settings and appends the flavor-aware log after its built-in
 * content-type step.
 */
#include "data/network/http/http_client_builder.h"

#include "data/network/http/flavor_aware_http_logger.h"

std::unique_ptr<HttpClient> HttpClientBuilder::buildHttpClient(HttpSettings settings) {
    auto client = std::make_unique<HttpClient>(std::move(settings));
    client->addInterceptor(std::make_shared<FlavorAwareHttpLogger>());
    return client;
}
