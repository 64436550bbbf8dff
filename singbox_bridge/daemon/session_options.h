#pragma once

#include <QString>

// Tunnelling mode of a connect; this client only ever uses `vpn`.
enum class NetworkMode { vpn };

// "NetworkMode.vpn"
inline QString networkModeName(NetworkMode) { return QStringLiteral("NetworkMode.vpn"); }

// The options of one connect.
struct SessionOptions {
    QString configContent;  // the complete sing-box profile, JSON text
    NetworkMode networkMode = NetworkMode::vpn;

    friend bool operator==(const SessionOptions &, const SessionOptions &) = default;
};
