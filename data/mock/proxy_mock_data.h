#pragma once

#include <nlohmann/json.hpp>

// Fixed payloads of the proxy area in the backend's JSON shape, each parsed
// once on first use and never changed. The proxies' addresses are samples
// from the documentation ranges; their shared password is made up.
class ProxyMockData {
public:
    // Two proxies as "/proxies" lists them.
    static const nlohmann::ordered_json &successProxyModel();
    // Two orders as "/orders" lists them.
    static const nlohmann::ordered_json &successOrdersModel();
    // {"has_next", "page", "data": the directory's countries}.
    static const nlohmann::ordered_json &successCountriesModel();
};
