#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/network/http/http_response.h"
#include "data/network/http/interceptor.h"
#include "data/network/http/request_options.h"
#include "data/network/http/transport_exception.h"

class QNetworkAccessManager;

// Our HTTP client over QNetworkAccessManager. Every call runs the explicit
// interceptor chain (request steps, the network exchange, response steps,
// error steps; see InterceptorStep), and fails with a TransportException.
// The first link is always the built-in content-type step.
//
// Time-outs are our own timers, scaled through TimeScale: the connect time-out
// runs until the connection is up (TLS included), the send time-out until the
// request is written, the receive time-out bounds each silence while the
// answer arrives. Certificates are always verified.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(BaseOptions options = {}, QObject *parent = nullptr);
    ~HttpClient() override;

    BaseOptions &options() { return m_options; }
    const BaseOptions &options() const { return m_options; }

    const QList<std::shared_ptr<Interceptor>> &interceptors() const { return m_interceptors; }
    void addInterceptor(std::shared_ptr<Interceptor> interceptor);

    // Builds the request from the client's defaults and `options`, then fetch().
    QCoro::Task<HttpResponse> request(QString path, QByteArray method,
                                      std::optional<nlohmann::ordered_json> data = std::nullopt,
                                      nlohmann::ordered_json queryParameters = nlohmann::ordered_json::object(),
                                      Options options = {}, std::shared_ptr<CancelToken> cancelToken = nullptr);

    // Sends fully built request options through the whole chain. Interceptors
    // use it to repeat a request through the same client.
    QCoro::Task<HttpResponse> fetch(RequestOptions options);

private:
    QCoro::Task<HttpResponse> dispatch(RequestOptions options);

    BaseOptions m_options;
    QNetworkAccessManager *m_network;
    QList<std::shared_ptr<Interceptor>> m_interceptors;
};
