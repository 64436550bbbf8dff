/*
 * Feeds inlineSvgStyles a table of SVG snippets, each with its exact expected output. Each row
 * becomes a test named after its first field. Together the rows pin these rules. Fill and stroke
 * from class rules are added as attributes, an attribute already on the tag wins (even written as
 * FILL), and a later rule replaces an earlier one. The style block is removed once it holds fill
 * or stroke, and kept with the whole input unchanged when it holds neither.
 */
#include <gtest/gtest.h>

#include "universal_app_tavrinor/app/common_widgets/svg_style_inlining.h"

namespace {

struct InliningCase {
    const char *name;
    const char *input;
    const char *expected;
};

const InliningCase cases[] = {
    {"ClassFillAdded", R"(<svg><style>.a{fill:#fff}</style><path class="a" d="M0"></path></svg>)",
     R"(<svg><path class="a" d="M0" fill="#fff"></path></svg>)"},
    {"ExistingFillKept", R"(<svg><style>.a{fill:#fff;stroke:red}</style><path class="a" FILL = "#000"/></svg>)",
     R"(<svg><path class="a" FILL = "#000" stroke="red" /></svg>)"},
    {"SelfClosingKept", R"(<svg><style>.a { fill: #fff }</style><path class='a' d="M0"/></svg>)",
     R"(<svg><path class='a' d="M0" fill="#fff" /></svg>)"},
    {"SeveralClassesOnOneTag", "<svg><style>.a{fill:red}.b{stroke:blue}</style><rect class=\"a  b\" /></svg>",
     "<svg><rect class=\"a  b\" fill=\"red\" stroke=\"blue\" /></svg>"},
    {"StyleBlockRemovedWithAttributes",
     R"(<svg><STYLE type="text/css">.a{fill:#123}</STYLE><g class="a"><path/></g></svg>)",
     R"(<svg><g class="a" fill="#123"><path/></g></svg>)"},
    {"NoFillOrStrokeUnchanged", R"(<svg><style>.a{opacity:0.5}</style><path class="a"/></svg>)",
     R"(<svg><style>.a{opacity:0.5}</style><path class="a"/></svg>)"},
    {"LaterRuleReplacesEarlier", R"(<svg><style>.a{fill:red;stroke:green}.a{fill:blue}</style><path class="a"/></svg>)",
     R"(<svg><path class="a" fill="blue" /></svg>)"},
    {"ClassNamesAreCaseSensitive", R"(<svg><style>.A{fill:red}</style><path class="a"/></svg>)",
     R"(<svg><path class="a"/></svg>)"},
    {"NoStyleBlock", R"(<svg><path class="a" d="M0"/></svg>)", R"(<svg><path class="a" d="M0"/></svg>)"},
};

class SvgStyleInlining : public testing::TestWithParam<InliningCase> {};

TEST_P(SvgStyleInlining, RewritesAsExpected) {
    const InliningCase &c = GetParam();
    EXPECT_EQ(inlineSvgStyles(QString::fromUtf8(c.input)).toStdString(), c.expected);
}

// The case names become test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SvgStyleInlining, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<InliningCase> &info) { return info.param.name; });

}  // namespace
