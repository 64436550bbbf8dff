#pragma once

#include <memory>

#include "data/network/http/http_log_interceptor.h"

// Logs HTTP traffic only in the develop flavor. The decision is taken per
// request when it is sent and kept in its extra map, so a flavor switch affects
// the next request, not one already in flight.
class FlavorAwareHttpLogger : public Interceptor {
public:
    static inline const QString enabledKey = QStringLiteral("flavorAwareLoggingEnabled");

    explicit FlavorAwareHttpLogger(std::shared_ptr<HttpLogInterceptor> logger = std::make_shared<HttpLogInterceptor>());

    QCoro::Task<InterceptorStep> onRequest(HttpRequest &request) override;
    QCoro::Task<InterceptorStep> onResponse(HttpResponse &response) override;
    QCoro::Task<InterceptorStep> onError(TransportException &error) override;
    QString name() const override { return QStringLiteral("FlavorAwareHttpLogger"); }

private:
    std::shared_ptr<HttpLogInterceptor> m_logger;
};
