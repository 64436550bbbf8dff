/*
 * Exercises the JSON transfer records and the two mappers that turn them into models. A record
 * declared through TAVRINOR_RECORD and TAVRINOR_JSON_KEYS reads an absent or null key as an empty
 * field, drops the fraction of an integer, ignores keys it does not know, and throws JsonTypeError
 * when a value has the wrong JSON type. It writes every field back in key-table order, with null
 * for empty ones. TagsDataMapper throws NoElementError unless the colour text names a colour
 * exactly; AccessIpDataMapper fills defaults and never throws in these cases.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "data/remote/settings/access_ip_data_mapper.h"
#include "data/remote/settings/tags_data_mapper.h"

using json = nlohmann::ordered_json;

namespace {

// A record with every kind of field, as the larger records nest tags and
// access IPs.
struct HolderData {
    // Every field is optional so an absent key can read as nullopt; together they cover an
    // integer, a flag, a list of records, a nested record and a list of integers.
    std::optional<qint64> id{};
    std::optional<bool> enabled{};
    std::optional<QList<TagsData>> tags{};
    std::optional<AccessIpData> first{};
    std::optional<QList<qint64>> ids{};

    // The key list pairs each field with its JSON key in the same order, and that order is the one
    // toJson writes.
    TAVRINOR_RECORD(HolderData, id, enabled, tags, first, ids)
    TAVRINOR_JSON_KEYS(HolderData, "id", "enabled", "tags", "first", "ids")
};

}  // namespace

TEST(TransferRecords, ReadAbsentAndNullAsAbsentAndWriteBackInTableOrder) {
    // The id 7.9 reads as 7, the null colour reads as absent, and the unknown key "extra" is
    // skipped rather than rejected.
    const TagsData tag = TagsData::fromJson(json{{"id", 7.9}, {"value", "work"}, {"color", nullptr}, {"extra", 1}});
    EXPECT_EQ(tag, (TagsData{.color = std::nullopt, .value = QStringLiteral("work"), .id = 7}));
    // The output follows the key table (color, value, id), not the input's order, and the empty
    // colour is written as null instead of being left out.
    EXPECT_EQ(tag.toJson().dump(), R"({"color":null,"value":"work","id":7})");
    EXPECT_EQ(tag.toString(), QStringLiteral("TagsData(color: null, value: work, id: 7)"));
    EXPECT_EQ(TagsData::fromJson(tag.toJson()), tag);

    // An empty object leaves all three fields absent, and writing it back still emits every key as
    // null.
    const AccessIpData empty = AccessIpData::fromJson(json::object());
    EXPECT_EQ(empty, AccessIpData{});
    EXPECT_EQ(empty.toJson().dump(), R"({"value":null,"name":null,"id":null})");
}

TEST(TransferRecords, AValueOfAnotherJsonTypeFailsTheRecord) {
    const std::vector<json> bad = {
        json{{"id", "7"}},           // text where a number belongs
        json{{"value", 5}},          // a number where text belongs
        json{{"color", true}},       // a flag where text belongs
        json::array({{{"id", 1}}}),  // not an object at all
        json{{"id", 1e30}},          // beyond 64 bits
    };
    // Each case must throw on its own; the dump names the failing case in the message.
    for (const json &object : bad) EXPECT_THROW(TagsData::fromJson(object), JsonTypeError) << object.dump();
}

TEST(TransferRecords, NestedRecordsListsAndFlags) {
    const json object = {{"id", 1},
                         {"enabled", true},
                         {"tags", {{{"id", 2}, {"color", "red"}}, {{"id", 3}}}},
                         {"first", {{"value", "10.0.0.1"}}},
                         {"ids", {4, 5.5}}};
    const HolderData holder = HolderData::fromJson(object);
    ASSERT_TRUE(holder.tags);
    ASSERT_EQ(holder.tags->size(), 2);
    EXPECT_EQ(holder.tags->at(0), (TagsData{.color = QStringLiteral("red"), .value = std::nullopt, .id = 2}));
    EXPECT_EQ(holder.first, (AccessIpData{.value = QStringLiteral("10.0.0.1")}));
    // A fractional element of an integer list is truncated the same way as a scalar id, so 5.5
    // becomes 5.
    EXPECT_EQ(holder.ids, (QList<qint64>{4, 5}));
    // A nested record round-trips through toJson and fromJson unchanged.
    EXPECT_EQ(HolderData::fromJson(holder.toJson()), holder);

    // A mismatch at any depth fails the whole record: 1 is not a flag, an object is not a list, 1
    // is not a tag record, text is not a nested record, and "4" is not an integer.
    EXPECT_THROW(HolderData::fromJson(json{{"enabled", 1}}), JsonTypeError);
    EXPECT_THROW(HolderData::fromJson(json{{"tags", json::object()}}), JsonTypeError);
    EXPECT_THROW(HolderData::fromJson(json{{"tags", {1}}}), JsonTypeError);
    EXPECT_THROW(HolderData::fromJson(json{{"first", "10.0.0.1"}}), JsonTypeError);
    EXPECT_THROW(HolderData::fromJson(json{{"ids", {"4"}}}), JsonTypeError);
}

TEST(TransferRecords, EqualityAndHashCoverEveryField) {
    const TagsData a{.color = QStringLiteral("blue"), .value = QStringLiteral("x"), .id = 1};
    TagsData b = a;
    EXPECT_EQ(qHash(a, 0), qHash(b, 0));
    // Clearing a single field must change both equality and the hash.
    b.id = std::nullopt;
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a, 0), qHash(b, 0));
}

TEST(TagsDataMapper, TheColourTextMustNameAColourExactly) {
    struct Case {
        QString color;
        TagsColor expected;
    };
    // Only these four lowercase names map to a colour.
    for (const Case &c : {Case{"green", TagsColor::green}, Case{"blue", TagsColor::blue}, Case{"red", TagsColor::red},
                          Case{"orange", TagsColor::orange}}) {
        EXPECT_EQ(TagsDataMapper::toModel(TagsData{.color = c.color, .value = QStringLiteral("v"), .id = 4}),
                  (TagsModel{.id = 4, .value = QStringLiteral("v"), .color = c.expected}));
    }
    // An absent id and value take 0 and an empty string, while the colour alone decides whether
    // mapping succeeds.
    EXPECT_EQ(TagsDataMapper::toModel(TagsData{.color = QStringLiteral("red")}),
              (TagsModel{.id = 0, .value = QString(), .color = TagsColor::red}));

    // Wrong case, a leading space, empty text, an absent colour and an absent record all throw.
    const std::vector<std::optional<TagsData>> failing = {
        TagsData{.color = QStringLiteral("Blue")}, TagsData{.color = QStringLiteral(" blue")},
        TagsData{.color = QString()}, TagsData{.value = QStringLiteral("no colour"), .id = 1}, std::nullopt};
    for (const auto &data : failing) {
        try {
            TagsDataMapper::toModel(data);
            // Reaching this line means toModel returned instead of throwing.
            ADD_FAILURE() << "mapped " << (data ? data->toString().toStdString() : "nothing");
        } catch (const NoElementError &e) {
            EXPECT_STREQ(e.what(), "No element");
        }
    }
}

TEST(AccessIpDataMapper, MissingFieldsTakeTheirDefaults) {
    EXPECT_EQ(AccessIpDataMapper::toModel(AccessIpData::fromJson(json{{"value", "10.0.0.0/24"}})),
              (AccessIpModel{.id = 0, .name = QString(), .value = QStringLiteral("10.0.0.0/24")}));
    EXPECT_EQ(AccessIpDataMapper::toModel(
                  AccessIpData{.value = QStringLiteral("1.2.3.4"), .name = QStringLiteral("home"), .id = 42}),
              (AccessIpModel{.id = 42, .name = QStringLiteral("home"), .value = QStringLiteral("1.2.3.4")}));
    // Unlike the tags mapper, an absent access-IP record maps to the default model rather than
    // throwing.
    EXPECT_EQ(AccessIpDataMapper::toModel(std::nullopt), AccessIpModel{});
}
