#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>

#include "shared/enums/proxy_anonymity_level.h"
#include "shared/enums/type_proxy_enum.h"

// The outcome of checking one typed-in proxy. A plain record.
struct ProxyCheckResultModel {
    QString host{};
    qint64 port = 0;
    bool valid = false;
    std::chrono::microseconds latency{0};                          // zero when the check failed
    ProxyAnonymityLevel anonymity = ProxyAnonymityLevel::unknown;  // unknown when the check failed
    TypeProxyEnum protocol = TypeProxyEnum::http;                  // socks or http
};
