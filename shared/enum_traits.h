#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <type_traits>

// Names of the project's enumerations.
//
// Every enumeration that is printed, stored or looked up by name declares its
// names once, next to its definition:
//
//   TAVRINOR_ENUM(StateProxy, on, off, disabled, pending)
//
// defines `enum class StateProxy { on, off, disabled, pending }` and its names;
// TAVRINOR_ENUM_NAMES(Flavor, develop, production) adds the names to an enum
// declared elsewhere (its values must be 0..N-1 in the listed order).
// A trailing underscore escapes a C++ keyword: `delete_` is named "delete".
//
// With the names in place:
//   enumValues<E>()          every value in index order
//   enumName(value)          the value's name ("pending"); also its stored name
//   enumText(value)          the text form ("StateProxy.pending")
//   enumFromName<E>(text)    exact, case-sensitive lookup; no value when unknown
//   enumFromName(text, fb)   the same with a fallback for unknown text
template <typename E>
struct EnumTraits;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumTraits<E>::typeName } -> std::convertible_to<const char *>;
    { EnumTraits<E>::valueNames } -> std::convertible_to<const char *>;
};

namespace EnumSupport {
// "a, b, delete_" -> ["a", "b", "delete"]
QStringList splitNames(const char *valueNames);

template <NamedEnum E>
const QStringList &names() {
    static const QStringList list = splitNames(EnumTraits<E>::valueNames);
    return list;
}
}  // namespace EnumSupport

template <NamedEnum E>
const QList<E> &enumValues() {
    static const QList<E> values = [] {
        QList<E> all;
        for (qsizetype i = 0; i < EnumSupport::names<E>().size(); ++i) all.append(static_cast<E>(i));
        return all;
    }();
    return values;
}

template <NamedEnum E>
qsizetype enumIndex(E value) {
    return static_cast<qsizetype>(value);
}

template <NamedEnum E>
QString enumName(E value) {
    return EnumSupport::names<E>().value(enumIndex(value));
}

template <NamedEnum E>
QString enumText(E value) {
    return QLatin1String(EnumTraits<E>::typeName) + QLatin1Char('.') + enumName(value);
}

template <NamedEnum E>
std::optional<E> enumFromName(const QString &name) {
    const qsizetype index = EnumSupport::names<E>().indexOf(name, 0);  // case-sensitive
    if (index < 0) return std::nullopt;
    return static_cast<E>(index);
}

template <NamedEnum E>
E enumFromName(const QString &name, E fallback) {
    return enumFromName<E>(name).value_or(fallback);
}

// The first value whose payload satisfies `matches`, in index order.
template <NamedEnum E, typename Predicate>
std::optional<E> enumWhere(Predicate &&matches) {
    for (E value : enumValues<E>())
        if (matches(value)) return value;
    return std::nullopt;
}

// Hash of a named enumeration (QHash keys). Two arguments only: a one-argument
// form would clash with Qt's generic forwarding overload.
template <NamedEnum E>
std::size_t qHash(E value, std::size_t seed) noexcept {
    return ::qHash(static_cast<std::underlying_type_t<E>>(value), seed);
}

#define TAVRINOR_ENUM_NAMES(Enum, ...)                          \
    template <>                                                 \
    struct EnumTraits<Enum> {                                   \
        static constexpr const char *typeName = #Enum;          \
        static constexpr const char *valueNames = #__VA_ARGS__; \
    };

#define TAVRINOR_ENUM(Enum, ...)     \
    enum class Enum { __VA_ARGS__ }; \
    TAVRINOR_ENUM_NAMES(Enum, __VA_ARGS__)
