/*
 * Keeps the one process-wide platform implementation in a function-local static, built on first
 * use; instance() refuses an empty slot with StateError, setInstance() replaces it and
 * resetInstance() empties it.
 */
#include "singbox_bridge/daemon/singbox_platform_interface.h"

#include "singbox_bridge/daemon/state_error.h"

namespace {
std::shared_ptr<SingboxPlatformInterface> &slot() {
    static std::shared_ptr<SingboxPlatformInterface> installed;
    return installed;
}
}  // namespace

std::shared_ptr<SingboxPlatformInterface> SingboxPlatformInterface::instance() {
    if (!slot()) throw StateError(QStringLiteral("SingboxPlatformInterface not initialized"));
    return slot();
}

void SingboxPlatformInterface::setInstance(std::shared_ptr<SingboxPlatformInterface> implementation) {
    slot() = std::move(implementation);
}

void SingboxPlatformInterface::resetInstance() { slot().reset(); }
