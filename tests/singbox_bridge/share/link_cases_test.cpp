#include "link_cases.h"

namespace sharetest {

// Every case must parse without a note; cases with notes are tested on their own.
TEST_P(LinkOutbounds, GiveTheExactOutbound) {
    ShareParseWarnings warnings;
    EXPECT_EQ(outboundOf(GetParam().link, &warnings), canonical(GetParam().expected)) << GetParam().link;
    EXPECT_TRUE(warnings.empty()) << GetParam().link;
}

TEST_P(LinkFailures, FailWithTheExactMessage) {
    EXPECT_EQ(linkFailure(GetParam().link), GetParam().message) << GetParam().link;
}

}  // namespace sharetest
