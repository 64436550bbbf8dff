/*
 * Checks the text that base::jsonTextForm prints for JSON values, over a parameterised table and
 * one parsed document. Whole doubles below 1e15 keep a ".0", and from 1e15 they switch to exponent
 * form. Integers keep every digit even above 2^53. NaN and the infinities print as nan and inf,
 * strings print unquoted, and object keys print bare. Each case's name becomes its test name.
 */
#include "base/json_text_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

struct TextFormCase {
    const char *name;
    Json value;
    const char *expected;
};

// Lets gtest show the case name instead of the Json member's bytes when a case fails.
void PrintTo(const TextFormCase &c, std::ostream *os) { *os << c.name; }

class JsonTextForm : public ::testing::TestWithParam<TextFormCase> {};

TEST_P(JsonTextForm, PrintsValue) { EXPECT_EQ(base::jsonTextForm(GetParam().value), GetParam().expected); }

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The last argument turns each case's name into the generated test's suffix, so names must stay
// unique and identifier-safe.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonTextForm,
    ::testing::Values(
        // Far outside any integer type: printed, never cast.
        TextFormCase{"Huge", Json(1e300), "1e+300"}, TextFormCase{"HugeNegative", Json(-1e300), "-1e+300"},
        TextFormCase{"Half", Json(0.5), "0.5"}, TextFormCase{"Tenth", Json(0.1), "0.1"},
        TextFormCase{"WholeDouble", Json(12.0), "12.0"}, TextFormCase{"NegativeWhole", Json(-3.0), "-3.0"},
        TextFormCase{"LastWholeWithDecimal", Json(999999999999999.0), "999999999999999.0"},
        TextFormCase{"WholeFromE15", Json(1e15), "1e+15"},
        // 2^53 + 1 as an integer stays exact; as a double it is 2^53.
        TextFormCase{"IntegerAbove2To53", Json(9007199254740993LL), "9007199254740993"},
        TextFormCase{"UnsignedAbove2To53", Json(9007199254740993ULL), "9007199254740993"},
        TextFormCase{"DoubleAt2To53", Json(9007199254740993.0), "9.007199254740992e+15"},
        TextFormCase{"NaN", Json(kNan), "nan"}, TextFormCase{"Infinity", Json(kInf), "inf"},
        TextFormCase{"NegativeInfinity", Json(-kInf), "-inf"}, TextFormCase{"Null", Json(), "null"},
        TextFormCase{"Text", Json("a \"b\""), "a \"b\""}, TextFormCase{"Bool", Json(false), "false"},
        TextFormCase{"Nested", Json::parse(R"({"a": [1, 2.5, null], "b": {"c": true}, "d": 1e300})"),
                     "{a: [1, 2.5, null], b: {c: true}, d: 1e+300}"}),
    [](const auto &info) { return std::string(info.param.name); });

// Numbers out of every integer range arrive as doubles from a parsed body too.
TEST(JsonTextFormParsed, ServerBodyNumbers) {
    // 18446744073709551616 is 2^64, one past the largest unsigned 64-bit value, so the parser
    // stores it as a double and it prints in exponent form; 9007199254740993 still fits an integer
    // and stays exact.
    EXPECT_EQ(base::jsonTextForm(Json::parse(R"([1e300, -1e300, 0.5, 9007199254740993, 18446744073709551616])")),
              "[1e+300, -1e+300, 0.5, 9007199254740993, 1.8446744073709552e+19]");
}

}  // namespace
