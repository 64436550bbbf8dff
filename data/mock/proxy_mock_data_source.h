#pragma once

#include <QList>
#include <nlohmann/json.hpp>

#include "data/mock/proxy_mock_data.h"
#include "domain/entities/proxy_model.h"

// Sample proxies read from a fixed payload when the mock is created, without
// any network traffic; they never change. The proxy repository's registration
// creates it beside the remote source, which serves every call.
class ProxyMockDataSource {
public:
    // Reads every proxy with the proxy record reader and mapper. A payload
    // that does not read logs two error entries and the failure is rethrown,
    // so whatever needed the mock is not built.
    explicit ProxyMockDataSource(const nlohmann::ordered_json &payload = ProxyMockData::successProxyModel());

    // Their text forms hold the sample password: never log them.
    const QList<ProxyModel> &proxies() const { return m_proxies; }

private:
    QList<ProxyModel> m_proxies;
};
