#include "data/mock/proxy_mock_data_source.h"

#include "data/mock/mock_payload.h"
#include "data/remote/proxy/proxy_data_mapper.h"

ProxyMockDataSource::ProxyMockDataSource(const nlohmann::ordered_json &payload)
    : m_proxies(MockPayload::build(QStringLiteral("ProxyDataSource"), [&] {
          return MockPayload::readList<ProxyData>(
              payload, [](const ProxyData &record) { return ProxyDataMapper::toModel(record); });
      })) {}
