/*
 * Turns each renewal endpoint's raw JSON answer into Result<bool> through one shared helper, so
 * all three calls decode and fail the same way.
 */
#include "feature_billing/src/data/extend_remote_data_source.h"

#include "data/network/mappers/json_readers.h"
#include "data/network/result_of.h"

namespace {
// resultOf awaits the sent request and applies the reader to its answer. The reader requires an
// object and reads "success" as a boolean.
QCoro::Task<Result<bool>> successOf(QCoro::Task<nlohmann::ordered_json> sent) {
    return resultOf(std::move(sent), [](const nlohmann::ordered_json &response) {
        const auto success = JsonReaders::readBool(JsonReaders::requireObject(response, "body"), "success");
        // An absent flag is thrown, so it ends on the failure side instead of passing as false.
        if (!success) throw JsonTypeError("\"success\": missing");
        return *success;
    });
}
}  // namespace

QCoro::Task<Result<bool>> ExtendRemoteDataSource::renewProxies(BodyMap body) {
    return successOf(m_service->requestRenewProxies(std::move(body)));
}

QCoro::Task<Result<bool>> ExtendRemoteDataSource::autorenewProxies(BodyMap body) {
    return successOf(m_service->requestAutorenewProxies(std::move(body)));
}

QCoro::Task<Result<bool>> ExtendRemoteDataSource::autorenewProxy(BodyMap body, qint64 proxyId) {
    return successOf(m_service->requestAutorenewProxy(std::move(body), proxyId));
}
