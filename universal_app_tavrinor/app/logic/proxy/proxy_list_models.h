#pragma once

// Inside the proxy store only: the list models it shows to the screens.
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_search_model.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"

// The service's three lists as the search shows them, and the ticked proxies.
struct ProxyListModels {
    explicit ProxyListModels(ProxyService &service)
        : remote(service.remoteProxyModel()),
          local(service.localProxyModel()),
          mt(service.mtProxyModel()),
          selected(ProxyService::remoteProxyRoles()) {}
    ProxySearchModel remote;
    ProxySearchModel local;
    ProxySearchModel mt;
    ListModel<ProxyModel> selected;
};
