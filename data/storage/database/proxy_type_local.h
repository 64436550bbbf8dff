#pragma once

#include <QString>
#include <QtGlobal>

// The protocol the user chose for one bought proxy. The backend's proxy
// identifier is also the row's identifier.
struct ProxyLocalState {
    qint64 proxyId = 0;
    QString type;

    friend bool operator==(const ProxyLocalState &, const ProxyLocalState &) = default;
};
