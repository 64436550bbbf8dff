#pragma once

#include <nlohmann/json.hpp>

// The sing-box profile made from the share input; its keys keep the order in
// which they were written (the profile text is what the daemon receives). The
// caller owns it and may change it freely.
struct ShareParseResult {
    nlohmann::ordered_json config;
};
