#pragma once

#include <QString>

#include "shared/enum_traits.h"

// Protocol of a proxy; `none` stands for no protocol chosen. A local proxy's
// protocol is stored under its name (unknown stored text reads back as http).
TAVRINOR_ENUM(TypeProxyEnum, http, socks, shadowsocks, vless, none)

struct TypeProxyEnumPayload {
    QString type;  // display text
};

const TypeProxyEnumPayload &payload(TypeProxyEnum value);
