#pragma once

#include "data/network/http/interceptor.h"

// The client's built-in first step: a request with a body and no content type
// is sent as "application/json".
class ContentTypeInterceptor : public Interceptor {
public:
    QCoro::Task<InterceptorStep> onRequest(HttpRequest &request) override;
    QString name() const override { return QStringLiteral("ContentTypeInterceptor"); }
};
