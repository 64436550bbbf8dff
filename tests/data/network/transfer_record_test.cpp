/*
 * Checks the record macros: fromJson reads each declared key according to its field's type and
 * ignores other keys, toJson writes the declared keys back in declaration order, and a value of
 * the wrong JSON type throws JsonTypeError.
 */
#include <gtest/gtest.h>

#include "data/network/mappers/transfer_record.h"

using json = nlohmann::ordered_json;

namespace {

struct Inner {
    std::optional<QString> name{};

    TAVRINOR_RECORD(Inner, name)
    TAVRINOR_JSON_KEYS(Inner, "name")
};

// One field of each kind a record reads, plain fields with defaults among them.
struct Outer {
    std::optional<qint64> id{};
    std::optional<double> price{};
    std::optional<bool> flag{};
    std::optional<Inner> inner{};
    QList<QString> tags{};
    QList<Inner> items{};
    qint64 count = 7;  // a plain field keeps its default without its key

    TAVRINOR_RECORD(Outer, id, price, flag, inner, tags, items, count)
    TAVRINOR_JSON_KEYS(Outer, "id", "price", "flag", "inner", "tags", "items", "count")
};

}  // namespace

TEST(TransferRecord, ReadsEachFieldByItsTypeAndWritesTheSameKeysBack) {
    // 12.9 for an integer field reads as 12, the integer 3 reads as price 3.0, and "ignored" is
    // dropped.
    const json full = {{"id", 12.9},    {"price", 3},
                       {"flag", true},  {"inner", {{"name", "a"}}},
                       {"tags", {"x"}}, {"items", {{{"name", "b"}}}},
                       {"count", 2},    {"ignored", "anything"}};
    const Outer outer = Outer::fromJson(full);
    EXPECT_EQ(outer, (Outer{.id = 12,
                            .price = 3.0,
                            .flag = true,
                            .inner = Inner{"a"},
                            .tags = {"x"},
                            .items = {Inner{"b"}},
                            .count = 2}));
    EXPECT_EQ(outer.toJson(), (json{{"id", 12},
                                    {"price", 3.0},
                                    {"flag", true},
                                    {"inner", {{"name", "a"}}},
                                    {"tags", {"x"}},
                                    {"items", {{{"name", "b"}}}},
                                    {"count", 2}}));
    EXPECT_EQ(Outer::fromJson(outer.toJson()), outer);

    // Absent and null alike: optional fields stay absent, plain ones keep their default.
    const json nulls = {{"id", nullptr}, {"inner", nullptr}, {"tags", nullptr}, {"count", nullptr}};
    // Missing keys and explicit nulls give the same result, an all-default Outer with count still
    // 7.
    for (const json &empty : {json::object(), nulls}) EXPECT_EQ(Outer::fromJson(empty), Outer{});
    // An absent optional is written as null, not left out.
    EXPECT_EQ(Outer{}.toJson()["inner"], nullptr);
}

TEST(TransferRecord, AValueOfAnotherTypeThrows) {
    // A string never passes for a number and 1 never passes for a bool. Nested records and list
    // items are checked too, and 2.5e30 is out of range for qint64.
    for (const json &bad :
         {json{{"id", "12"}}, json{{"price", "3"}}, json{{"flag", 1}}, json{{"inner", "a"}}, json{{"tags", "x"}},
          json{{"tags", {1}}}, json{{"items", {"b"}}}, json{{"items", {{"name", 1}}}}, json{{"count", 2.5e30}}}) {
        EXPECT_THROW(Outer::fromJson(bad), JsonTypeError) << bad.dump();
    }
}
