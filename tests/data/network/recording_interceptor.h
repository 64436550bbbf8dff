#pragma once

#include <QList>
#include <QString>

#include "data/network/http/interceptor.h"
#include "data/network/interceptors/domain_failover_interceptor.h"

namespace nettest {

// Records the base URL and the repetition flag of every request it sees.
class RecordingInterceptor : public Interceptor {
public:
    struct Seen {
        QString baseUrl;
        bool repeated = false;
    };

    QCoro::Task<InterceptorStep> onRequest(HttpRequest &request) override {
        seen.append({request.settings->baseUrl, request.extraFlag(DomainFailoverInterceptor::retriedKey)});
        co_return InterceptorStep::next();
    }
    QString name() const override { return QStringLiteral("RecordingInterceptor"); }

    QList<Seen> seen;
};

}  // namespace nettest
