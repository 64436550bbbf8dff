/*
 * Reads the platform's connection state through QNetworkInformation and uses it to stop requests
 * early when the device is offline. QtConnectivityService maps Qt's reachability and transport
 * medium to short type names. ConnectivityInterceptor asks its ConnectivityService before each
 * request and rejects the request when no reported type differs from "none".
 */
#include "data/network/interceptors/connectivity_interceptor.h"

#include <QNetworkInformation>
#include <stdexcept>

QCoro::Task<QStringList> QtConnectivityService::connectionTypes() {
    // The default backend is loaded on first use. With no backend at all the call throws, and the
    // interceptor then lets the request through.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        throw std::runtime_error("no network information backend");
    const auto *info = QNetworkInformation::instance();
    if (info->reachability() == QNetworkInformation::Reachability::Unknown)
        throw std::runtime_error("network reachability unknown");
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected) co_return QStringList{"none"};
    switch (info->transportMedium()) {
        case QNetworkInformation::TransportMedium::WiFi:
            co_return QStringList{"wifi"};
        case QNetworkInformation::TransportMedium::Ethernet:
            co_return QStringList{"ethernet"};
        case QNetworkInformation::TransportMedium::Cellular:
            co_return QStringList{"mobile"};
        case QNetworkInformation::TransportMedium::Bluetooth:
            co_return QStringList{"bluetooth"};
        default:
            co_return QStringList{"other"};
    }
}

ConnectivityInterceptor::ConnectivityInterceptor(std::shared_ptr<ConnectivityService> service)
    : m_service(std::move(service)) {}

QCoro::Task<InterceptorStep> ConnectivityInterceptor::onRequest(HttpRequest &request) {
    const std::shared_ptr<ConnectivityService> service = m_service;
    QStringList types;
    try {
        types = co_await service->connectionTypes();
    } catch (...) {
        co_return InterceptorStep::next();  // an unanswered check never blocks a request
    }
    // Any entry other than "none" counts as connected. An empty list counts as disconnected, so
    // the request is rejected.
    const bool connected = std::any_of(types.cbegin(), types.cend(), [](const QString &t) { return t != "none"; });
    if (connected) co_return InterceptorStep::next();
    co_return InterceptorStep::reject(request, RemoteExceptions::noInternet(), QStringLiteral("No network connection"));
}
