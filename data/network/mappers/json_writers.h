#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

// The writing side of JsonReaders, for the transfer records' toJson: an absent
// value is written as null, text as a JSON string, numbers and flags as they
// are, a nested record as its own object and a list element by element.
namespace JsonWriters {

template <typename T>
nlohmann::ordered_json value(const T &v) {
    if constexpr (std::is_same_v<T, QString>) {
        return v.toStdString();
    } else if constexpr (std::is_arithmetic_v<T>) {
        return v;
    } else if constexpr (requires { v.toJson(); }) {
        return v.toJson();
    } else {
        static_assert(requires { typename T::value_type; }, "JsonWriters::value: no JSON form for this type");
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto &item : v) list.push_back(value(item));
        return list;
    }
}

template <typename T>
nlohmann::ordered_json value(const std::optional<T> &v) {
    return v ? value(*v) : nlohmann::ordered_json(nullptr);
}

}  // namespace JsonWriters
