#pragma once

#include <QPointer>
#include <memory>

#include "data/network/api_base_url_switcher.h"
#include "data/network/http/http_client.h"
#include "data/network/interceptors/base_interceptor.h"

// Sends every request to the active base URL and, when a request fails in a
// way that points at the host (time-outs, connection errors, redirects, 502,
// 503, 504), moves the whole application to the next URL and repeats that
// request once there through the same client, so the whole chain runs again.
// A failed repetition reports the first error.
class DomainFailoverInterceptor : public BaseInterceptor {
public:
    static inline const QString retriedKey = QStringLiteral("domainFailoverRetried");

    DomainFailoverInterceptor(HttpClient *client, std::shared_ptr<ApiBaseUrlSwitcher> switcher);

    QCoro::Task<InterceptorStep> onRequest(HttpRequest &request) override;
    QCoro::Task<InterceptorStep> onError(TransportException &error) override;
    QString name() const override { return QStringLiteral("DomainFailoverInterceptor"); }

    static bool shouldSwitch(const TransportException &error);

private:
    QPointer<HttpClient> m_client;
    std::shared_ptr<ApiBaseUrlSwitcher> m_switcher;
};
