#pragma once

#include <gtest/gtest.h>

#include <string>

#include "singbox_bridge/share/query.h"
#include "singbox_bridge/share/share_json.h"
#include "singbox_bridge/share/share_parse_exception.h"

namespace sharetest {

using share::Json;

// Expected JSON written as text; key order counts, so compare the printed forms.
inline std::string canonical(const std::string &jsonText) { return Json::parse(jsonText).dump(); }

// The message of the ShareParseException that `fn` throws ("<no exception>" otherwise).
template <typename Fn>
std::string failureOf(Fn &&fn) {
    try {
        fn();
    } catch (const ShareParseException &e) {
        return e.message();
    }
    return "<no exception>";
}

inline share::Query query(const std::string &text) { return share::Query::parse(text); }

}  // namespace sharetest
