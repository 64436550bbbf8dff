#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>

#include "domain/entities/check_proxy_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "shared/enums/type_proxy_enum.h"

// Checks proxies that the user typed in: finds out whether each speaks SOCKS5
// or HTTP, sends one request through it to the IP-echo service
// (BuildConfig::ipEchoHost(), "host[:port]", port 443 by default) and judges
// whether it came through, how long it took and how anonymous the proxy is.
// Runs on the UI thread; keeps nothing between calls. Every wait is scaled
// through TimeScale.
class ProxyChecker {
public:
    static constexpr std::chrono::milliseconds probeConnectLimit{2000};
    static constexpr std::chrono::milliseconds probeReplyWait{400};
    static constexpr std::chrono::milliseconds socksConnectLimit{3000};
    static constexpr std::chrono::milliseconds socksReplyWait{200};
    // Bound of the HTTP check and of the whole SOCKS5 check: a proxy that
    // stalls gives a failed result instead of a check that never ends.
    static constexpr std::chrono::milliseconds checkLimit{15000};

    // The proxies one after another, in the given order (the list is a copy
    // taken at the start); one result each.
    static QCoro::Task<QList<ProxyCheckResultModel>> checkProxyList(QList<CheckProxyModel> proxies);
    // Never fails: a proxy that is down, refuses, stalls or answers wrongly
    // gives `valid` false, zero latency and anonymity unknown. A port outside
    // 1..65535 (text that is not a number counts as 0) gives that result
    // without any connection, keeping the port as read.
    static QCoro::Task<ProxyCheckResultModel> checkProxy(CheckProxyModel model);
    // socks when the proxy answers a SOCKS5 greeting within the reply wait
    // with at least two bytes starting 05; http otherwise, failures included.
    static QCoro::Task<TypeProxyEnum> detectProxyType(QString host, qint64 port);

private:
    static QCoro::Task<ProxyCheckResultModel> _checkHttp(CheckProxyModel model, QString host, qint64 port,
                                                         TypeProxyEnum protocol);
    static QCoro::Task<ProxyCheckResultModel> _checkSocks5(CheckProxyModel model, QString host, qint64 port);
};
