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

#include "singbox_bridge/share/scheme_parsers.h"

namespace sharetest {

// One link through the scheme dispatcher with a fresh allocator; the outbound printed.
inline std::string outboundOf(const std::string &link, ShareParseWarnings *warningsOut = nullptr) {
    share::TagAllocator tags({"proxy"});
    ShareParseWarnings warnings;
    const std::string out = share::parseShareScheme(link, tags, warnings).dump();
    if (warningsOut) *warningsOut = warnings;
    return out;
}

inline std::string linkFailure(const std::string &link) {
    return failureOf([&] { outboundOf(link); });
}

}  // namespace sharetest
