#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

#include "shared/enum_traits.h"

// The text form of values and records, as diagnostics and tests see them:
//   Name(field: value, field: value)
//   - text as it is (an empty text prints as nothing)
//   - integers in decimal, booleans as true / false
//   - doubles in their shortest round-trip form, whole values with ".0"
//     (12.5, 0.0, 1e+21), NaN / Infinity / -Infinity
//   - named enumerations as Enum.value
//   - lists as [a, b], an absent optional as null
//   - anything with a toString() member through it (nested records)
//
// Text forms may contain secrets (a proxy's password, tokens): never log the
// text form of a record that carries one.
namespace TextForm {

QString number(double value);

template <typename T>
QString value(const T &v);

template <typename T>
QString list(const QList<T> &items) {
    QStringList parts;
    parts.reserve(items.size());
    for (const T &item : items) parts.append(value(item));
    return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
}

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<QList<T>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsPair : std::false_type {};
template <typename A, typename B>
struct IsPair<std::pair<A, B>> : std::true_type {};

template <typename T>
QString value(const T &v) {
    if constexpr (std::is_same_v<T, QString>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return number(static_cast<double>(v));
    } else if constexpr (NamedEnum<T>) {
        return enumText(v);
    } else if constexpr (IsOptional<T>::value) {
        return v ? value(*v) : QStringLiteral("null");
    } else if constexpr (IsList<T>::value) {
        return list(v);
    } else if constexpr (IsPair<T>::value) {
        return QLatin1Char('(') + value(v.first) + QLatin1String(", ") + value(v.second) + QLatin1Char(')');
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return v.toString(Qt::ISODateWithMs);
    } else if constexpr (std::is_convertible_v<T, const char *>) {
        return QString::fromUtf8(v);
    } else {
        static_assert(
            requires {
                { v.toString() } -> std::convertible_to<QString>;
            },
            "TextForm::value: no text form for this type");
        return v.toString();
    }
}

}  // namespace TextForm

// Builds "Name(a: 1, b: x)" field by field.
class TextFormBuilder {
public:
    explicit TextFormBuilder(QString name) : m_text(std::move(name)) { m_text += QLatin1Char('('); }

    template <typename T>
    TextFormBuilder &field(const QString &name, const T &value) {
        if (m_fields++ > 0) m_text += QLatin1String(", ");
        m_text += name + QLatin1String(": ") + TextForm::value(value);
        return *this;
    }

    QString build() const { return m_text + QLatin1Char(')'); }

private:
    QString m_text;
    int m_fields = 0;
};
