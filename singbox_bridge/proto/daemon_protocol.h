#pragma once

// The generated daemon messages and stubs. Some enumerations have members
// named ERROR and DEBUG; platform headers (windows.h) and some build setups
// define macros of those names, which would break the generated code. They are
// set aside here and restored afterwards, and our own build never defines them.
#pragma push_macro("ERROR")
#pragma push_macro("DEBUG")
#undef ERROR
#undef DEBUG

#include "singbox_bridge/proto/daemon.grpc.pb.h"
#include "singbox_bridge/proto/daemon.pb.h"
#include "singbox_bridge/proto/singbox_desktop.grpc.pb.h"
#include "singbox_bridge/proto/singbox_desktop.pb.h"

#pragma pop_macro("DEBUG")
#pragma pop_macro("ERROR")
