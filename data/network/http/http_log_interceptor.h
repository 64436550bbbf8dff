#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "data/network/http/interceptor.h"

// The logger's HTTP interceptor: writes requests, responses and errors to
// appLogger at debug level, under the name "HTTP". Secrets never reach the
// log: the Authorization header is written as "Bearer ***", and JSON members
// named password, token, access_token, refresh_token, access or refresh are
// masked in bodies and in the query.
class HttpLogInterceptor : public Interceptor {
public:
    QCoro::Task<InterceptorStep> onRequest(HttpRequest &request) override;
    QCoro::Task<InterceptorStep> onResponse(HttpResponse &response) override;
    QCoro::Task<InterceptorStep> onError(TransportException &error) override;
    QString name() const override { return QStringLiteral("HttpLogInterceptor"); }

    static QString describeRequest(const HttpRequest &request);
    static QString describeResponse(const HttpResponse &response);
    static QString describeError(const TransportException &error);

    // A copy with every secret member (at any depth) replaced by "***".
    static nlohmann::ordered_json redactJson(const nlohmann::ordered_json &value);
    // The URL with secret query values masked and user info removed.
    static QString redactedUrl(const HttpRequest &request);

    static constexpr qsizetype maxBodyChars = 4000;
};
