#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

#include "data/network/http/http_response.h"
#include "data/network/http/interceptor.h"
#include "data/network/http/http_request.h"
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
    explicit HttpClient(HttpSettings settings = {}, QObject *parent = nullptr);
    ~HttpClient() override;

    // The client's defaults: what a request without settings of its own is sent with.
    const HttpSettings &settings() const { return m_settings; }

    const QList<std::shared_ptr<Interceptor>> &interceptors() const { return m_interceptors; }
    void addInterceptor(std::shared_ptr<Interceptor> interceptor);

    // Sends the request through the whole chain: with the client's settings
    // when it carries none, else with its own. Interceptors repeat a request
    // by handing it (settings and all) to request() again.
    QCoro::Task<HttpResponse> request(HttpRequest request);

private:
    QCoro::Task<HttpResponse> dispatch(HttpRequest request);

    HttpSettings m_settings;
    QNetworkAccessManager *m_network;
    QList<std::shared_ptr<Interceptor>> m_interceptors;
};
