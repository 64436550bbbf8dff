#pragma once

#include <QString>
#include <QtGlobal>
#include <variant>

#include "shared/enum_traits.h"

// What the connection facade reports of the engine connection; the text form
// is "ConnectionStatus.connected" (enumText).
TAVRINOR_ENUM(ConnectionStatus, disconnected, connecting, connected, disconnecting, error)

struct ConnectSuccess {
    friend bool operator==(const ConnectSuccess &, const ConnectSuccess &) = default;
};

// A connect that did not succeed: one of the codes below and a message for
// people (English; the engine's or the daemon's text where one exists).
struct ConnectFailure {
    // The user declined elevation, or the daemon did not answer after its
    // service was installed, repaired or started.
    static constexpr const char *kPermissionDenied = "permission_denied";
    // The start request was accepted but the service never reported started.
    static constexpr const char *kServiceNotReady = "service_not_ready";
    // Any other failure; the message is the failure's text form.
    static constexpr const char *kConnectFailed = "connect_failed";

    static constexpr const char *kPermissionDeniedMessage = "VPN permission was not granted.";
    static constexpr const char *kServiceNotReadyMessage = "VPN service did not reach started state.";

    QString code;
    QString message;

    friend bool operator==(const ConnectFailure &, const ConnectFailure &) = default;
};

using ConnectResult = std::variant<ConnectSuccess, ConnectFailure>;

// The engine's download figures as the application shows and counts them.
// Both 0 before the engine's first traffic report and after its traffic
// stream ended.
struct VpnTrafficStats {
    qint64 totalDownloaded = 0;  // bytes received since the engine service started
    qint64 downloadRate = 0;     // bytes per second, now

    friend bool operator==(const VpnTrafficStats &, const VpnTrafficStats &) = default;
};
