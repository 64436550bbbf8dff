#pragma once

#include <QHashFunctions>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "shared/enum_traits.h"
#include "shared/text_form.h"

// Entity records.
//
// An entity is a plain aggregate whose fields carry their defaults (the
// default-constructed record is the empty instance), ending with one line that
// lists every field in declaration order:
//
//   struct UserModel {
//       qint64 id = 0;
//       QString email{};
//       TAVRINOR_RECORD(UserModel, id, email)
//   };
//
// Every field carries an initializer (`{}` at least), so designated
// initializers that name only some fields compile without warnings.
//
// The line gives field-wise ==, the text form "UserModel(id: 1, email: a@b)"
// through toString(), and qHash over the record's name and its fields in
// order. Records are values: a copy never shares state with its origin, and
// code that only reads them takes them by value or const reference, so a
// stored record cannot change under its reader. Records are built with
// designated initializers: UserModel{.id = 1, .email = "a@b"}.
//
// A record may also offer copyWith(Changes): Changes is an aggregate of
// std::optional fields with the record's names, listed with TAVRINOR_CHANGES;
// a field left absent keeps its value.
namespace Record {

template <typename T>
concept Entity = requires(const T &r) {
    { T::recordName } -> std::convertible_to<const char *>;
    { T::recordFieldNames } -> std::convertible_to<const char *>;
    r.recordFields();
};

// Counts the aggregate's fields, so a field left out of the record line is
// caught at compile time.
struct AnyField {
    template <typename T>
    operator T() const;  // NOLINT(google-explicit-constructor): never defined, only used in unevaluated checks
};

template <typename T, typename... Fields>
consteval std::size_t aggregateFieldCount() {
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return aggregateFieldCount<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

template <Entity T>
constexpr void checkFieldList() {
    static_assert(std::tuple_size_v<decltype(std::declval<const T &>().recordFields())> == aggregateFieldCount<T>(),
                  "the record line must list every field of the record");
}

template <Entity T>
const QStringList &fieldNames() {
    static const QStringList names = EnumSupport::splitNames(T::recordFieldNames);
    return names;
}

template <typename T>
std::size_t hashValue(const T &value, std::size_t seed);

template <typename T>
std::size_t hashList(const QList<T> &items, std::size_t seed) {
    seed = qHash(items.size(), seed);
    for (const T &item : items) seed = hashValue(item, seed);
    return seed;
}

template <typename T>
std::size_t hashValue(const T &value, std::size_t seed) {
    if constexpr (Entity<T>) {
        checkFieldList<T>();
        seed = qHash(QLatin1String(T::recordName), seed);
        std::apply([&](const auto &...field) { ((seed = hashValue(field, seed)), ...); }, value.recordFields());
        return seed;
    } else if constexpr (std::is_enum_v<T>) {
        return qHash(static_cast<std::underlying_type_t<T>>(value), seed);
    } else if constexpr (TextForm::IsOptional<T>::value) {
        return value ? hashValue(*value, qHash(1, seed)) : qHash(0, seed);
    } else if constexpr (TextForm::IsList<T>::value) {
        return hashList(value, seed);
    } else if constexpr (TextForm::IsPair<T>::value) {
        return hashValue(value.second, hashValue(value.first, seed));
    } else {
        return qHash(value, seed);
    }
}

template <Entity T>
QString textForm(const T &record) {
    checkFieldList<T>();
    TextFormBuilder builder(QString::fromLatin1(T::recordName));
    const QStringList &names = fieldNames<T>();
    qsizetype i = 0;
    std::apply([&](const auto &...field) { (builder.field(names.at(i++), field), ...); }, record.recordFields());
    return builder.build();
}

// The record with every present field of `changes` replacing its own.
template <Entity T, typename Changes>
T copyWith(const T &record, const Changes &changes) {
    T copy = record;
    auto target = copy.recordFields();
    const auto source = changes.recordFields();
    static_assert(std::tuple_size_v<decltype(target)> == std::tuple_size_v<decltype(source)>,
                  "Changes must list every field of the record");
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (([&] {
             auto &to = std::get<I>(target);
             const auto &from = std::get<I>(source);
             static_assert(std::is_same_v<std::optional<std::decay_t<decltype(to)>>, std::decay_t<decltype(from)>>,
                           "Changes fields must be the record's fields, wrapped in std::optional, in order");
             if (from) to = *from;
         }()),
         ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(target)>>{});
    return copy;
}

}  // namespace Record

// Two arguments only: a one-argument form would clash with Qt's generic
// forwarding overload.
template <Record::Entity T>
std::size_t qHash(const T &record, std::size_t seed) {
    return Record::hashValue(record, seed);
}

#define TAVRINOR_RECORD(Name, ...)                                \
    static constexpr const char *recordName = #Name;              \
    static constexpr const char *recordFieldNames = #__VA_ARGS__; \
    auto recordFields() const { return std::tie(__VA_ARGS__); }   \
    auto recordFields() { return std::tie(__VA_ARGS__); }         \
    bool operator==(const Name &) const = default;                \
    QString toString() const { return Record::textForm(*this); }

#define TAVRINOR_CHANGES(...) \
    auto recordFields() const { return std::tie(__VA_ARGS__); }
