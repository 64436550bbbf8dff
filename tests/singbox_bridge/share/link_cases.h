#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "share_test_util.h"

// Case tables of the scheme parsers: a link and the exact outbound it gives, or
// the exact message it fails with.
namespace sharetest {

struct OutboundCase {
    const char *name;
    std::string link;
    const char *expected;
};

struct FailureCase {
    const char *name;
    std::string link;
    const char *message;
};

inline void PrintTo(const OutboundCase &c, std::ostream *os) { *os << c.link; }
inline void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.link; }

class LinkOutbounds : public ::testing::TestWithParam<OutboundCase> {};
class LinkFailures : public ::testing::TestWithParam<FailureCase> {};

inline std::string caseName(const ::testing::TestParamInfo<OutboundCase> &info) { return info.param.name; }
inline std::string failureName(const ::testing::TestParamInfo<FailureCase> &info) { return info.param.name; }

}  // namespace sharetest
