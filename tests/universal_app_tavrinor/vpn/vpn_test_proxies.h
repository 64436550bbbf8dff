#pragma once

#include <QString>

#include "domain/entities/proxy_model.h"

namespace vpntest {

// A bought proxy with both plain protocols, reached at `ip`.
inline ProxyModel proxy(qint64 id, const QString &ip, const QString &country = QStringLiteral("DE"),
                        const QString &password = QStringLiteral("secret")) {
    return ProxyModel{}.copyWith({.id = id,
                                  .ip = ip,
                                  .countryId = country,
                                  .portHttp = 8000 + id,
                                  .portSocks5 = 1000 + id,
                                  .username = QStringLiteral("user%1").arg(id),
                                  .password = password});
}

}  // namespace vpntest
