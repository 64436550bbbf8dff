/*
 * Builds one HTTP client per API client and turns a method, a path and a RestCall into an
 * HttpRequest for it. Interceptors are added in a fixed order: the shared defaults first when they
 * are asked for, then the client's own list.
 */
#include "data/network/clients/rest_api_client.h"

#include "data/network/http/http_client_builder.h"
#include "data/network/interceptors/api_client_default_setting.h"

RestApiClient::RestApiClient(std::shared_ptr<ApiBaseUrlSwitcher> switcher, HttpSettings settings,
                             QList<std::shared_ptr<Interceptor>> interceptors, DefaultInterceptors defaults)
    : m_switcher(std::move(switcher)),
      m_useDefaultInterceptors(defaults == DefaultInterceptors::attach),
      m_interceptors(std::move(interceptors)) {
    // Only an empty base URL is replaced, and only once, here; settings that name a base URL keep
    // it.
    if (settings.baseUrl.isEmpty()) settings.baseUrl = m_switcher->activeBaseUrl();
    m_httpClient = HttpClientBuilder::buildHttpClient(std::move(settings));
    // The defaults are added before the caller's interceptors, so the caller's list always comes
    // after them.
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
    // Reached only with a value outside the enum, which is then sent as "GET".
    return "GET";
}

QCoro::Task<HttpResponse> RestApiClient::send(RestMethod method, QString path, RestCall call) {
    HttpRequest request;
    request.method = verb(method);
    request.path = std::move(path);
    // A query that is not an object, such as null or an array, becomes {}.
    request.queryParameters =
        call.queryParameters.is_object() ? std::move(call.queryParameters) : nlohmann::ordered_json::object();
    // A get with a body, for example, is sent without the body.
    if (method != RestMethod::get) request.body = std::move(call.body);  // a get never carries a body
    request.cancelToken = std::move(call.cancelToken);
    // send is not itself a coroutine: it returns the client's task as it is, so the request is
    // handed over before send returns.
    return m_httpClient->request(std::move(request));
}
