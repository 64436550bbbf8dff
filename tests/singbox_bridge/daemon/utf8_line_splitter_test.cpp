/*
 * Checks that Utf8LineSplitter turns byte chunks into lines: a CR, an LF or a CRLF ends a line,
 * even when the CRLF or a UTF-8 sequence is split between chunks, and finish() returns any
 * unterminated rest.
 */
#include <gtest/gtest.h>

#include "singbox_bridge/daemon/utf8_line_splitter.h"

namespace {

struct SplitCase {
    const char *name;
    QList<QByteArray> chunks;
    QStringList lines;  // fed lines, then the finish() rest
};

class Utf8LineSplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Utf8LineSplitterTest, Splits) {
    Utf8LineSplitter splitter;
    QStringList lines;
    // feed() is called once per chunk in order, and its lines are appended, so a line that spans
    // chunks must come out whole from a later feed() or from finish().
    for (const QByteArray &chunk : GetParam().chunks) lines += splitter.feed(chunk);
    // In the Nothing and EmptyLines cases, finish() is expected to add no line at all, not an
    // empty one.
    lines += splitter.finish();
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8LineSplitterTest,
    ::testing::Values(SplitCase{"LineFeed", {"READY 1\nnext\n"}, {"READY 1", "next"}},
                      SplitCase{"CrLfAcrossChunks", {"READY 51234\r", "\nmore"}, {"READY 51234", "more"}},
                      SplitCase{"LoneCarriageReturn", {"a\rb\r"}, {"a", "b"}},
                      SplitCase{"UnterminatedRest", {"READ", "Y 5"}, {"READY 5"}},
                      SplitCase{"EmptyLines", {"\n\n"}, {"", ""}},
                      SplitCase{"Utf8", {"caf\xc3", "\xa9\n"}, {QString::fromUtf8("caf\xc3\xa9")}},
                      SplitCase{"Nothing", {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
