#pragma once

#include <QCoroTask>
#include <QList>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/network/api_base_url_switcher.h"
#include "data/network/http/http_client.h"
#include "shared/enums/rest_method.h"
#include "shared/enums/success_response_mapper_type.h"
#include "data/network/mappers/base_success_response_mapper.h"
#include "data/network/mappers/transport_exception_mapper.h"
#include "data/network/remote_failure.h"

// Construction parameters of a REST client.
struct RestApiClientParams {
    QString baseUrl{};  // empty: the switcher's active base URL
    std::chrono::milliseconds connectTimeout = kDefaultHttpTimeout;
    std::chrono::milliseconds sendTimeout = kDefaultHttpTimeout;
    std::chrono::milliseconds receiveTimeout = kDefaultHttpTimeout;
    bool followRedirects = true;
    QList<std::shared_ptr<Interceptor>> interceptors{};  // the client's own, in order
    bool useDefaultInterceptors = true;                  // attach the failover interceptor
};

// One REST call: body (ignored for get), query, decoder and success-body shape.
template <typename T>
struct RestCall {
    std::optional<nlohmann::ordered_json> body{};
    nlohmann::ordered_json queryParameters = nlohmann::ordered_json::object();
    Decoder<T> decoder{};
    SuccessResponseMapperType successResponseMapperType = SuccessResponseMapperType::jsonObject;
    std::shared_ptr<CancelToken> cancelToken{};
};

// Base of every API client: owns one configured HTTP client whose chain is
// content-type step, flavor-aware HTTP log, [failover], own interceptors.
class RestApiClient {
public:
    RestApiClient(std::shared_ptr<ApiBaseUrlSwitcher> switcher, RestApiClientParams params = {});
    virtual ~RestApiClient();

    RestApiClient(const RestApiClient &) = delete;
    RestApiClient &operator=(const RestApiClient &) = delete;

    // Sends the call and maps the success body to R (items of type T). Any
    // failure is thrown as RemoteFailure carrying the RemoteException that
    // TransportExceptionMapper made of it; only a malformed error body throws
    // ErrorBodyFormatError instead.
    //
    // Note for callers (g++ 12): when a co_await'ed call throws, the argument
    // objects made from temporaries in that co_await expression (including
    // default arguments such as `call`) are destroyed twice. Store the task
    // first and await it on its own line:
    //   auto task = client.request<R, T>(RestMethod::get, QStringLiteral("/x"), {...});
    //   R result = co_await std::move(task);
    template <typename R, typename T = R>
    QCoro::Task<R> request(RestMethod method, QString path, RestCall<T> call = {});

    HttpClient &httpClient() { return *m_httpClient; }
    const std::shared_ptr<ApiBaseUrlSwitcher> &switcher() const { return m_switcher; }
    bool useDefaultInterceptors() const { return m_useDefaultInterceptors; }
    const QList<std::shared_ptr<Interceptor>> &ownInterceptors() const { return m_interceptors; }

    static constexpr SuccessResponseMapperType defaultMapperType = SuccessResponseMapperType::jsonObject;
    static QByteArray verb(RestMethod method);

private:
    QCoro::Task<HttpResponse> send(RestMethod method, const QString &path, std::optional<nlohmann::ordered_json> body,
                                   nlohmann::ordered_json queryParameters, std::shared_ptr<CancelToken> cancelToken);

    std::shared_ptr<ApiBaseUrlSwitcher> m_switcher;
    bool m_useDefaultInterceptors;
    QList<std::shared_ptr<Interceptor>> m_interceptors;
    std::unique_ptr<HttpClient> m_httpClient;
};

template <typename R, typename T>
QCoro::Task<R> RestApiClient::request(RestMethod method, QString path, RestCall<T> call) {
    try {
        const HttpResponse response = co_await send(method, path, std::move(call.body), std::move(call.queryParameters),
                                                    std::move(call.cancelToken));
        // Nothing of `this` is used after the await: a client may be dropped meanwhile.
        const auto mapper = BaseSuccessResponseMapper<T, R>::fromType(call.successResponseMapperType);
        co_return mapper->map(response.data, call.decoder);
    } catch (...) {
        throw RemoteFailure(TransportExceptionMapper::map(std::current_exception()));
    }
}
