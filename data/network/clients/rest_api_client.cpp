#include "data/network/clients/rest_api_client.h"

#include "data/network/http/http_client_builder.h"
#include "data/network/interceptors/api_client_default_setting.h"

RestApiClient::RestApiClient(std::shared_ptr<ApiBaseUrlSwitcher> switcher, RestApiClientParams params)
    : m_switcher(std::move(switcher)),
      m_useDefaultInterceptors(params.useDefaultInterceptors),
      m_interceptors(std::move(params.interceptors)) {
    BaseOptions options;
    options.baseUrl = params.baseUrl.isEmpty() ? m_switcher->activeBaseUrl() : params.baseUrl;
    options.connectTimeout = params.connectTimeout;
    options.sendTimeout = params.sendTimeout;
    options.receiveTimeout = params.receiveTimeout;
    options.followRedirects = params.followRedirects;
    m_httpClient = HttpClientBuilder::buildHttpClient(std::move(options));
    if (m_useDefaultInterceptors) {
        for (auto &i : ApiClientDefaultSetting::requiredInterceptors(m_httpClient.get(), m_switcher))
            m_httpClient->addInterceptor(std::move(i));
    }
    for (const auto &i : std::as_const(m_interceptors)) m_httpClient->addInterceptor(i);
    // Certificates are verified against the platform's trust store; nothing here relaxes that.
}

RestApiClient::~RestApiClient() = default;

QByteArray RestApiClient::verb(RestMethod method) {
    switch (method) {
        case RestMethod::get:
            return "GET";
        case RestMethod::post:
            return "POST";
        case RestMethod::put:
            return "PUT";
        case RestMethod::patch:
            return "PATCH";
        case RestMethod::delete_:
            return "DELETE";
    }
    return "GET";
}

QCoro::Task<HttpResponse> RestApiClient::send(RestMethod method, const QString &path,
                                              std::optional<nlohmann::ordered_json> body,
                                              nlohmann::ordered_json queryParameters,
                                              std::shared_ptr<CancelToken> cancelToken) {
    if (method == RestMethod::get) body.reset();  // a get never carries a body
    return m_httpClient->request(path, verb(method), std::move(body), std::move(queryParameters), Options{},
                                 std::move(cancelToken));
}
