#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "universal_app_tavrinor/vpn/indented_json_text.h"

namespace {

using Json = nlohmann::ordered_json;

// The profile text must not change by a byte: every value kind, nested, next
// to what the library's own dump(2) writes.
TEST(IndentedJsonTextTest, WritesWhatDumpWrites) {
    const Json cases[] = {
        Json(),
        Json::object(),
        Json::array(),
        Json(true),
        Json(false),
        Json(0),
        Json(std::numeric_limits<std::int64_t>::min()),
        Json(std::numeric_limits<std::uint64_t>::max()),
        Json(0.1),
        Json(-2.5e-300),
        Json(1e21),
        Json(""),
        Json("plain text ~ with all of !#$%&'()*+,-./:;<=>?@[]^_`{|}\x7F"),
        Json("quote \" backslash \\ tab \t newline \n return \r feed \f back \b bell \x07 unit \x1F"),
        Json("\xF0\x9F\x8C\x8D \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xE6\x9D\xB1\xE4\xBA\xAC"),
        Json::parse(R"({"b": 1, "a": [], "c": {}, "\u00e9t\u00e9": {"x\ny": [1, [2, [3, {}]], {"k": null}]}})"),
        Json::parse(R"([[], [[]], {"": ""}, [1.5, -0.0, 7, "s"], {"nested": {"deeper": {"deepest": [true]}}}])"),
    };
    for (const Json &value : cases) {
        EXPECT_EQ(indentedJsonText(value).toStdString(), value.dump(2)) << value.dump();
    }
}

// Texts are looked at eight bytes at a time: every byte, at every place of
// texts longer and shorter than eight, must come out as dump(2) has it.
TEST(IndentedJsonTextTest, EveryByteAtEveryPlaceIsWrittenAsDumpWritesIt) {
    for (std::size_t length = 1; length <= 17; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (int byte = 1; byte < 0x80; ++byte) {
                std::string text(length, 'a');
                text[at] = static_cast<char>(byte);
                const Json value = {{"k", text}};
                ASSERT_EQ(indentedJsonText(value).toStdString(), value.dump(2)) << "byte " << byte << " at " << at;
            }
            std::string utf8(length + 1, 'a');
            utf8.replace(at, 2, "\xC3\xA9");
            const Json value = Json::array({utf8});
            ASSERT_EQ(indentedJsonText(value).toStdString(), value.dump(2)) << "UTF-8 at " << at;
        }
    }
}

TEST(IndentedJsonTextTest, BrokenUtf8FailsAsDumpDoes) {
    const Json broken = {{"name", "bad \xC3 byte"}};
    EXPECT_THROW(broken.dump(2), Json::type_error);
    EXPECT_THROW(indentedJsonText(broken), Json::type_error);
}

TEST(IndentedJsonTextTest, BinaryValuesKeepTheLibraryLayout) {
    Json value = Json::object();
    value["blob"] = Json::binary({1, 2, 3}, 7);
    value["after"] = {1, 2};
    EXPECT_EQ(indentedJsonText(value).toStdString(), value.dump(2));
}

}  // namespace
