#pragma once

#include <QList>
#include <QString>
#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "data/network/mappers/json_readers.h"
#include "shared/record.h"

// Transfer records: the backend's JSON objects as the data layer reads them.
//
// A transfer record is an entity record (shared/record.h) whose fields are
// optional (absent without their key) or plain with a default (kept without
// their key, for records whose defaults the backend's format fixes), followed
// by one line that names the JSON key of every field, in field order:
//
//   struct TagsData {
//       std::optional<QString> color{};
//       std::optional<QString> value{};
//       std::optional<qint64> id{};
//
//       TAVRINOR_RECORD(TagsData, color, value, id)
//       TAVRINOR_JSON_KEYS(TagsData, "color", "value", "id")
//   };
//
// The second line gives `static TagsData fromJson(const json &object)` and
// `json toJson() const`. Reading (JsonReaders): a missing key or null is an
// absent field (a plain field keeps its default); a number is read truncated
// toward zero (a double field keeps it whole), text only from a JSON string, a
// flag only from a JSON boolean, a nested record from an object, a list from
// an array; any other JSON type throws JsonTypeError, which fails the whole
// response. Writing puts every key in table order, an absent field as null.
namespace TransferRecord {

template <typename T>
struct IsQList : std::false_type {};
template <typename T>
struct IsQList<QList<T>> : std::true_type {};

// The value type of a field: T for std::optional<T> and for a plain T.
template <typename T>
struct FieldValue {
    using type = T;
    static constexpr bool optional = false;
};
template <typename T>
struct FieldValue<std::optional<T>> {
    using type = T;
    static constexpr bool optional = true;
};

template <typename T>
concept Readable = requires(const nlohmann::ordered_json &object) {
    { T::fromJson(object) } -> std::same_as<T>;
};

// One value of a field's type from a JSON value that is present and not null.
template <typename T>
T readValue(const nlohmann::ordered_json &value, const std::string &key) {
    if constexpr (IsQList<T>::value) {
        using Item = typename T::value_type;
        if (!value.is_array()) throw JsonTypeError("\"" + key + "\": expected a list, got " + value.type_name());
        T items;
        items.reserve(static_cast<qsizetype>(value.size()));
        for (const auto &element : value) items.append(readValue<Item>(element, key + " element"));
        return items;
    } else if constexpr (Readable<T>) {
        return T::fromJson(JsonReaders::requireObject(value, "\"" + key + "\""));
    } else if constexpr (std::is_same_v<T, qint64>) {
        // Scalars through the shared readers, so every record reads numbers,
        // text and flags the same way.
        return JsonReaders::intValue(value, key);
    } else if constexpr (std::is_same_v<T, double>) {
        return JsonReaders::doubleValue(value, key);
    } else if constexpr (std::is_same_v<T, QString>) {
        return JsonReaders::textValue(value, key);
    } else {
        static_assert(std::is_same_v<T, bool>,
                      "a transfer record field is a number (qint64 or double), text, a flag, a record or a list");
        return JsonReaders::boolValue(value, key);
    }
}

template <typename T>
nlohmann::ordered_json writeValue(const T &value) {
    if constexpr (IsQList<T>::value) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto &item : value) list.push_back(writeValue(item));
        return list;
    } else if constexpr (std::is_same_v<T, QString>) {
        return value.toStdString();
    } else if constexpr (requires { value.toJson(); }) {
        return value.toJson();
    } else {
        return value;
    }
}

template <typename Record>
Record read(const nlohmann::ordered_json &json) {
    const auto &object = JsonReaders::requireObject(json, Record::recordName);
    Record record;
    auto fields = record.recordFields();
    static_assert(std::tuple_size_v<decltype(fields)> == Record::jsonKeys.size(),
                  "TAVRINOR_JSON_KEYS must name one key per field");
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (([&] {
             auto &field = std::get<I>(fields);
             using Value = typename FieldValue<std::decay_t<decltype(field)>>::type;
             const std::string key = Record::jsonKeys[I];
             if (const auto *value = JsonReaders::member(object, key)) field = readValue<Value>(*value, key);
         }()),
         ...);
    }
    (std::make_index_sequence<Record::jsonKeys.size()>{});
    return record;
}

template <typename Record>
nlohmann::ordered_json write(const Record &record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    const auto fields = record.recordFields();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (([&] {
             const auto &field = std::get<I>(fields);
             if constexpr (FieldValue<std::decay_t<decltype(field)>>::optional)
                 object[Record::jsonKeys[I]] = field ? writeValue(*field) : nlohmann::ordered_json(nullptr);
             else
                 object[Record::jsonKeys[I]] = writeValue(field);
         }()),
         ...);
    }
    (std::make_index_sequence<Record::jsonKeys.size()>{});
    return object;
}

}  // namespace TransferRecord

#define TAVRINOR_JSON_KEYS(Name, ...)                                                                         \
    static constexpr std::array jsonKeys{__VA_ARGS__};                                                        \
    static Name fromJson(const nlohmann::ordered_json &object) { return TransferRecord::read<Name>(object); } \
    nlohmann::ordered_json toJson() const { return TransferRecord::write(*this); }
