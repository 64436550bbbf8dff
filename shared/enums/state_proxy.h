#pragma once

#include <QObject>

#include "shared/enum_traits.h"

// State of the connect control: connected; not connected with a proxy chosen;
// no proxy chosen; a connect or disconnect in progress. A meta-enum, so that
// a store's property of this type reads as its names in QML.
namespace StateProxyEnum {
Q_NAMESPACE
enum class StateProxy { on, off, disabled, pending };
Q_ENUM_NS(StateProxy)
}  // namespace StateProxyEnum

using StateProxyEnum::StateProxy;
TAVRINOR_ENUM_NAMES(StateProxy, on, off, disabled, pending)
