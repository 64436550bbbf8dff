#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/network/api_base_url_switcher.h"
#include "data/network/http/http_client.h"
#include "data/network/mappers/success_body.h"
#include "data/network/mappers/transport_exception_mapper.h"
#include "data/network/remote_failure.h"
#include "shared/enums/rest_method.h"

// One REST call: body (ignored for get), query and an optional cancel token.
struct RestCall {
    std::optional<nlohmann::ordered_json> body{};
    nlohmann::ordered_json queryParameters = nlohmann::ordered_json::object();
    std::shared_ptr<CancelToken> cancelToken{};
};

// Base of every API client: owns one configured HTTP client whose chain is
// content-type step, flavor-aware HTTP log, [failover], own interceptors.
//
// An endpoint set ("API service") holds one client and has one short method
// per endpoint; the result type names the shape of the success body (see
// SuccessBody in mappers/success_body.h), the transfer record decodes itself
// with `static T fromJson(const nlohmann::ordered_json &)`:
//
//   class OrdersApiService {
//   public:
//       explicit OrdersApiService(std::shared_ptr<OrdersAppServerApiClient> client) : m_client(std::move(client)) {}
//
//       // GET "/orders" → a JSON array of OrderData.
//       QCoro::Task<QList<OrderData>> requestFetchOrders(nlohmann::ordered_json query) {
//           return m_client->request<QList<OrderData>>(RestMethod::get, QStringLiteral("/orders"),
//                                                      {.queryParameters = std::move(query)});
//       }
//       // POST "/proxies/<id>/comment" {"content": …} → the body as it came (ignored by the caller).
//       QCoro::Task<nlohmann::ordered_json> setNote(nlohmann::ordered_json body, qint64 proxyId) {
//           return m_client->request<nlohmann::ordered_json>(
//               RestMethod::post, QStringLiteral("/proxy/%1/comment").arg(proxyId), {.body = std::move(body)});
//       }
//
//   private:
//       std::shared_ptr<OrdersAppServerApiClient> m_client;
//   };
//
// and the data source turns the call into a Result with resultOf (result_of.h):
//
//   QCoro::Task<Result<QList<OrderModel>>> fetchOrders(nlohmann::ordered_json query) {
//       return resultOf(m_service->requestFetchOrders(std::move(query)), &OrderDataMapper::toModels);
//   }
//
// A result type without a shape (QString, DataResponse<QString>, ...) does not
// compile. ServerHealthRemoteService is the endpoint set in the tree today.
class RestApiClient {
public:
    enum class DefaultInterceptors { attach, skip };  // attach: the failover interceptor

    // `settings.baseUrl` empty: the switcher's active base URL. `interceptors`:
    // the client's own, in chain order after the defaults.
    explicit RestApiClient(std::shared_ptr<ApiBaseUrlSwitcher> switcher, HttpSettings settings = {},
                           QList<std::shared_ptr<Interceptor>> interceptors = {},
                           DefaultInterceptors defaults = DefaultInterceptors::attach);
    virtual ~RestApiClient();

    RestApiClient(const RestApiClient &) = delete;
    RestApiClient &operator=(const RestApiClient &) = delete;

    // Sends the call and maps the success body to R (see SuccessBody). Any
    // failure is thrown as RemoteFailure carrying the RemoteException that
    // TransportExceptionMapper made of it. Two failures leave as they are, to
    // be reported by the data source like its own checks: a malformed error
    // body (ErrorBodyFormatError) and a success body of another shape than R
    // asks for (BodyShapeError).
    //
    // Note for callers (g++ 12): when a co_await'ed call throws, the argument
    // objects made from temporaries in that co_await expression (including
    // default arguments such as `call`) are destroyed twice. Return the task,
    // or store it first and await it on its own line:
    //   auto task = client.request<R>(RestMethod::get, QStringLiteral("/x"), {...});
    //   R result = co_await std::move(task);
    template <typename R>
    QCoro::Task<R> request(RestMethod method, QString path, RestCall call = {});

    HttpClient &httpClient() { return *m_httpClient; }
    const std::shared_ptr<ApiBaseUrlSwitcher> &switcher() const { return m_switcher; }
    bool useDefaultInterceptors() const { return m_useDefaultInterceptors; }
    const QList<std::shared_ptr<Interceptor>> &ownInterceptors() const { return m_interceptors; }

    static QByteArray verb(RestMethod method);

private:
    QCoro::Task<HttpResponse> send(RestMethod method, QString path, RestCall call);

    std::shared_ptr<ApiBaseUrlSwitcher> m_switcher;
    bool m_useDefaultInterceptors;
    QList<std::shared_ptr<Interceptor>> m_interceptors;
    std::unique_ptr<HttpClient> m_httpClient;
};

template <typename R>
QCoro::Task<R> RestApiClient::request(RestMethod method, QString path, RestCall call) {
    static_assert(ResponseBodyType<R>,
                  "RestApiClient::request<R>: R has no response shape. Use nlohmann::ordered_json (the body as "
                  "sent), a record T with static T fromJson(const nlohmann::ordered_json &), QList<T>, or an "
                  "envelope: DataResponse<T>, PaginationDataResponse<T>, DataListResponse<T>, "
                  "DataWithoutDataResponse.");
    try {
        auto sent = send(method, std::move(path), std::move(call));
        const HttpResponse response = co_await std::move(sent);
        // Nothing of `this` is used after the await: a client may be dropped meanwhile.
        if constexpr (ResponseBodyType<R>) co_return SuccessBody::map(response.data, SuccessBody::As<R>{});
    } catch (const BodyShapeError &) {
        throw;
    } catch (...) {
        throw RemoteFailure(TransportExceptionMapper::map(std::current_exception()));
    }
}
