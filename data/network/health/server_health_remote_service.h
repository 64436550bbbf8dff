#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "data/network/api_base_url_switcher.h"

// One probe of GET "/health-check" on a base URL, through a new
// ServerHealthAppServerApiClient (5 s time-outs, no redirects).
class ServerHealthRemoteService {
public:
    explicit ServerHealthRemoteService(std::shared_ptr<ApiBaseUrlSwitcher> switcher);

    // True for any status from 200 to 299 whatever the body; false when the
    // probe fails in any way. Never throws.
    QCoro::Task<bool> checkServerHealth(QString baseUrl);

private:
    std::shared_ptr<ApiBaseUrlSwitcher> m_switcher;
};
