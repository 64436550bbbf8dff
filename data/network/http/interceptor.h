#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "data/network/http/http_response.h"
#include "data/network/http/transport_exception.h"

// What one step of the interceptor chain decided.
//  request step:  next = go on (to the next interceptor, then the network);
//                 resolve = the call succeeds with that response (no response steps run);
//                 reject = the error steps run with that error.
//  response step: next = go on with the (possibly changed) response;
//                 resolve = the call succeeds with that response at once;
//                 reject = the error steps run with that error.
//  error step:    next = go on with the (possibly changed) error; after the last
//                 step the call fails with it;
//                 resolve = the call succeeds with that response at once;
//                 reject = the call fails with that error at once.
class InterceptorStep {
public:
    enum class Kind { next, resolve, reject };

    static InterceptorStep next() { return InterceptorStep(Kind::next); }
    static InterceptorStep resolve(HttpResponse response) {
        InterceptorStep s(Kind::resolve);
        s.m_response = std::move(response);
        return s;
    }
    // TransportException is the one type a step fails a call with.
    static InterceptorStep reject(TransportException error) {
        InterceptorStep s(Kind::reject);
        s.m_error = std::move(error);
        return s;
    }
    // Fails the call so that its caller receives `failure` itself (a shared
    // constant such as refreshTokenFailed arrives identity-equal).
    static InterceptorStep reject(const HttpRequest &request, RemoteExceptionPtr failure, QString message) {
        return reject(TransportException(TransportExceptionType::unknown, request, std::nullopt, std::move(message),
                                         std::move(failure)));
    }

    Kind kind() const { return m_kind; }
    HttpResponse takeResponse() { return std::move(*m_response); }
    TransportException takeError() { return std::move(*m_error); }

private:
    explicit InterceptorStep(Kind kind) : m_kind(kind) {}
    Kind m_kind;
    std::optional<HttpResponse> m_response;
    std::optional<TransportException> m_error;
};

// One link of an HTTP client's chain. Requests, responses and errors pass the
// links in the same order. A step may be suspended (co_await); the chain keeps
// the interceptor alive until the step returns.
class Interceptor {
public:
    virtual ~Interceptor() = default;

    virtual QCoro::Task<InterceptorStep> onRequest(HttpRequest &request);
    virtual QCoro::Task<InterceptorStep> onResponse(HttpResponse &response);
    virtual QCoro::Task<InterceptorStep> onError(TransportException &error);

    virtual QString name() const = 0;
};
