#pragma once

#include <QString>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The writer behind indentedJsonText, for texts written partly from values of
// their own: the same layout as dump(2), two spaces per level. A text is
// written twice, first into Measure (its length), then into Fill (a string of
// that length allocated once).
namespace indented_json {

using Json = nlohmann::ordered_json;

inline constexpr int kIndentStep = 2;

// Printable ASCII without quote or backslash, which JSON writes as it is.
// Looked at eight characters at a time: a profile is megabytes of such texts.
inline bool isPlainText(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    // Whether a byte of `word` is below `bound` (at most 0x80).
    const auto hasBelow = [](std::uint64_t word, std::uint64_t bound) {
        return ((word - kOnes * bound) & ~word & kHighs) != 0;
    };
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        if ((word & kHighs) != 0 || hasBelow(word, 0x20) || hasBelow(word ^ (kOnes * '"'), 1) ||
            hasBelow(word ^ (kOnes * '\\'), 1))
            return false;
    }
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') return false;
    }
    return true;
}

// Thrown for a binary value, which only the library lays out.
struct BinaryValue {};

template <typename Sink>
class Writer {
public:
    explicit Writer(Sink &sink) : m_sink(sink) {}

    void value(const Json &value, int indent) {
        switch (value.type()) {
            case Json::value_t::object:
                object(value, indent);
                return;
            case Json::value_t::array:
                array(value, indent);
                return;
            case Json::value_t::string:
                text(value.get_ref<const std::string &>());
                return;
            case Json::value_t::boolean:
                put(value.get<bool>() ? std::string_view("true") : std::string_view("false"));
                return;
            case Json::value_t::null:
                put("null");
                return;
            case Json::value_t::number_integer:
                integer(value.get<std::int64_t>());
                return;
            case Json::value_t::number_unsigned:
                integer(value.get<std::uint64_t>());
                return;
            case Json::value_t::number_float:
            case Json::value_t::discarded:
                // The library's own form, which no indentation changes.
                putText(QString::fromStdString(value.dump()));
                return;
            case Json::value_t::binary:
                break;
        }
        // Never in a profile read from text; the library lays it out over
        // lines of its own.
        throw BinaryValue{};
    }

    // Printable ASCII without quote or backslash is written as it is; anything
    // else (escapes, UTF-8, and the error on broken UTF-8) is the library's.
    void text(std::string_view text) {
        if (!isPlainText(text)) {
            putText(QString::fromStdString(Json(std::string(text)).dump()));
            return;
        }
        put('"');
        put(text);
        put('"');
    }

    template <typename Integer>
    void integer(Integer number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    // ",\n" before all but the first element, then the element's indentation.
    void nextElement(bool &first, int indent) {
        put(first ? std::string_view() : std::string_view(",\n"));
        first = false;
        spaces(indent);
    }

    // An object's member up to its value: `"key": `.
    void key(std::string_view key) {
        text(key);
        put(": ");
    }

    // A member of an object written by hand, up to its value, on its own
    // line at `indent`.
    void member(bool &first, int indent, std::string_view name) {
        nextElement(first, indent);
        key(name);
    }

    // The end of an object or list ('}' or ']') whose elements are at
    // `indent` + kIndentStep.
    void close(char bracket, int indent) {
        put('\n');
        spaces(indent);
        put(bracket);
    }

    void spaces(int count) { m_sink.spaces(static_cast<std::size_t>(count)); }
    void put(char c) { m_sink.put(c); }
    void put(std::string_view ascii) { m_sink.put(ascii); }
    void putText(const QString &text) { m_sink.putText(text); }

private:
    void object(const Json &value, int indent) {
        const auto &members = value.get_ref<const Json::object_t &>();
        if (members.empty()) {
            put("{}");
            return;
        }
        put("{\n");
        bool first = true;
        for (const auto &[name, element] : members) {
            member(first, indent + kIndentStep, name);
            this->value(element, indent + kIndentStep);
        }
        close('}', indent);
    }

    void array(const Json &value, int indent) {
        const auto &elements = value.get_ref<const Json::array_t &>();
        if (elements.empty()) {
            put("[]");
            return;
        }
        put("[\n");
        bool first = true;
        for (const Json &element : elements) {
            nextElement(first, indent + kIndentStep);
            this->value(element, indent + kIndentStep);
        }
        close(']', indent);
    }

    Sink &m_sink;
};

// First pass: the length of the text in UTF-16 units, so that the second
// writes into a string of that size, allocated once: a profile is megabytes,
// and a growing buffer copied (and faulted in) each time it doubles.
struct Measure {
    std::size_t size = 0;
    void spaces(std::size_t count) { size += count; }
    void put(char) { ++size; }
    void put(std::string_view ascii) { size += ascii.size(); }
    void putText(const QString &text) { size += static_cast<std::size_t>(text.size()); }
};

// Second pass: the characters, ASCII widened in place.
struct Fill {
    char16_t *at;
    void spaces(std::size_t count) { at = std::fill_n(at, count, u' '); }
    void put(char c) { *at++ = static_cast<unsigned char>(c); }
    void put(std::string_view ascii) {
        for (const char c : ascii) *at++ = static_cast<unsigned char>(c);
    }
    void putText(const QString &text) {
        at = std::copy_n(reinterpret_cast<const char16_t *>(text.constData()), text.size(), at);
    }
};

// Runs `write` (called with a Writer) over Measure and then over Fill: the
// text, allocated once. Throws BinaryValue when the text holds one.
template <typename Write>
QString writeTwice(const Write &write) {
    Measure measure;
    Writer<Measure> measuring(measure);
    write(measuring);
    QString out(static_cast<qsizetype>(measure.size), Qt::Uninitialized);
    Fill fill{reinterpret_cast<char16_t *>(out.data())};
    Writer<Fill> filling(fill);
    write(filling);
    return out;
}

}  // namespace indented_json
