#pragma once

#include <QList>
#include <memory>

#include "data/network/api_base_url_switcher.h"
#include "data/network/http/http_client.h"

// The interceptors every REST client with default interceptors gets: the
// failover interceptor bound to that client's HTTP client.
class ApiClientDefaultSetting {
public:
    static QList<std::shared_ptr<Interceptor>> requiredInterceptors(HttpClient *client,
                                                                    std::shared_ptr<ApiBaseUrlSwitcher> switcher);
};
