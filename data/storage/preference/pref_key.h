#pragma once

#include <QLatin1String>
#include <QString>
#include <concepts>
#include <optional>
#include <type_traits>

// Typed keys of the preference store; the keys themselves are listed in
// preference_keys.h.

// Which part of the preference store keeps a key's value.
enum class PrefPart { plain, encrypted };
// What signing out does to a key.
enum class OnSignOut { keep, clear };

// The value a key reads as when nothing is stored under it: a constant, for
// text also a function (a build setting); none for an optional value type.
template <typename T>
class PrefDefault {
public:
    constexpr PrefDefault(T value) : m_value(value) {}  // NOLINT(google-explicit-constructor): table column
    T get() const { return m_value; }

private:
    T m_value;
};

template <>
class PrefDefault<QString> {
public:
    constexpr PrefDefault(const char *text) : m_text(text) {}   // NOLINT(google-explicit-constructor)
    constexpr PrefDefault(QString (*make)()) : m_make(make) {}  // NOLINT(google-explicit-constructor)
    QString get() const { return m_make ? m_make() : QString::fromUtf8(m_text); }

private:
    const char *m_text = "";
    QString (*m_make)() = nullptr;
};

template <typename T>
class PrefDefault<std::optional<T>> {
public:
    constexpr PrefDefault(std::nullopt_t) {}  // NOLINT(google-explicit-constructor)
    std::optional<T> get() const { return std::nullopt; }
};

template <typename T>
struct PrefStoredType {
    using type = T;
};
template <typename T>
struct PrefStoredType<std::optional<T>> {
    using type = T;
};

template <typename T, PrefPart P>
struct PrefEntry;

// One key of the table. `Value` is what a read yields (std::optional when an
// absent key reads as none); `Stored` is the type written to the store.
template <typename T, PrefPart P>
struct PrefKey {
    using Value = T;
    using Stored = typename PrefStoredType<T>::type;
    static constexpr PrefPart part = P;
    static_assert(P == PrefPart::plain || std::is_same_v<Stored, QString>, "the encrypted part keeps text only");
    static_assert(std::is_same_v<Stored, bool> || std::is_same_v<Stored, qint64> || std::is_same_v<Stored, QString>,
                  "a preference is a boolean, an integer or text");

    const char *name;  // the stored name: part of the file format, never renamed
    PrefDefault<T> fallback;
    OnSignOut onSignOut;

    QString storedName() const { return QLatin1String(name); }
    // One key of this key's family: "<name>:<suffix>" (for example
    // "TavrinorLocalProxySecret:3"). Signing out never touches family members.
    PrefEntry<T, P> at(const QString &suffix) const { return {*this, storedName() + QLatin1Char(':') + suffix}; }
};

// A key under a name made at run time (a family member, or a name a caller
// keeps, such as a local proxy's secret id), typed like its table key.
template <typename T, PrefPart P>
struct PrefEntry {
    using Value = T;
    using Stored = typename PrefKey<T, P>::Stored;
    static constexpr PrefPart part = P;

    PrefEntry(const PrefKey<T, P> &key, QString name) : fallback(key.fallback), name(std::move(name)) {}
    // The table key itself, under its bare name.
    PrefEntry(const PrefKey<T, P> &key) : PrefEntry(key, key.storedName()) {}  // NOLINT(google-explicit-constructor)

    PrefDefault<T> fallback;
    QString name;

    const QString &storedName() const { return name; }
};

// A table key or one of its entries.
template <typename K>
concept PrefKeyLike = requires(const K &key) {
    typename K::Value;
    typename K::Stored;
    { K::part } -> std::convertible_to<PrefPart>;
    { key.storedName() } -> std::convertible_to<QString>;
    { key.fallback.get() } -> std::convertible_to<typename K::Value>;
};
template <typename K>
concept PlainPrefKey = PrefKeyLike<K> &&(K::part == PrefPart::plain);
template <typename K>
concept EncryptedPrefKey = PrefKeyLike<K> &&(K::part == PrefPart::encrypted);

// A key as a sign-out walk over the whole table sees it.
struct PrefKeyRow {
    const char *name;
    PrefPart part;
    OnSignOut onSignOut;
};
