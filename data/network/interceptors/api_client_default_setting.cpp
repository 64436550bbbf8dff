/*
 * Builds the default interceptor list, which is a single DomainFailoverInterceptor that repeats
 * failed requests through the given client.
 */
#include "data/network/interceptors/api_client_default_setting.h"

#include "data/network/interceptors/domain_failover_interceptor.h"

QList<std::shared_ptr<Interceptor>> ApiClientDefaultSetting::requiredInterceptors(
    HttpClient *client, std::shared_ptr<ApiBaseUrlSwitcher> switcher) {
    return {std::make_shared<DomainFailoverInterceptor>(client, std::move(switcher))};
}
