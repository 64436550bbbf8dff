/*
 * Checks FaqLinks' scheme filter. http and https links with a host, mailto and tg pass regardless
 * of letter case or surrounding blanks. Other schemes, hostless or relative links, empty text and
 * links containing spaces are refused, and open returns false for refused links.
 */
#include <gtest/gtest.h>

#include "universal_app_tavrinor/app/common_widgets/faq_links.h"

namespace {

struct LinkCase {
    const char *link;
    bool openable;
};

class FaqLinkSchemes : public testing::TestWithParam<LinkCase> {};

TEST_P(FaqLinkSchemes, OnlyTheAllowedSchemesReachTheSystem) {
    EXPECT_EQ(FaqLinks::isOpenable(QString::fromUtf8(GetParam().link)), GetParam().openable) << GetParam().link;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaqLinkSchemes,
    testing::Values(LinkCase{"https://example.org/help", true}, LinkCase{"HTTP://example.org", true},
                    LinkCase{"  https://example.org/a  ", true}, LinkCase{"mailto:support@example.org", true},
                    LinkCase{"tg://proxy?server=a&port=1", true}, LinkCase{"https:///no-host", false},
                    LinkCase{"file:///etc/passwd", false}, LinkCase{"javascript:alert(1)", false},
                    LinkCase{"ms-settings:network", false}, LinkCase{"smb://host/share", false},
                    LinkCase{"/relative/path", false}, LinkCase{"", false}, LinkCase{"http://exa mple.org", false}));

TEST(FaqLinks, DisallowedLinksAreNotOpened) {
    EXPECT_FALSE(FaqLinks::open(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(FaqLinks::open(QStringLiteral("file:///etc/passwd")));
}

}  // namespace
