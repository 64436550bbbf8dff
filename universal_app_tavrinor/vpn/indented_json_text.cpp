#include "universal_app_tavrinor/vpn/indented_json_text.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kIndentStep = 2;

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

private:
    void object(const Json &value, int indent) {
        const auto &members = value.get_ref<const Json::object_t &>();
        if (members.empty()) {
            put("{}");
            return;
        }
        put("{\n");
        bool first = true;
        for (const auto &[key, member] : members) {
            if (!first) put(",\n");
            first = false;
            spaces(indent + kIndentStep);
            text(key);
            put(": ");
            this->value(member, indent + kIndentStep);
        }
        put('\n');
        spaces(indent);
        put('}');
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
            if (!first) put(",\n");
            first = false;
            spaces(indent + kIndentStep);
            this->value(element, indent + kIndentStep);
        }
        put('\n');
        spaces(indent);
        put(']');
    }

    // Printable ASCII without quote or backslash is written as it is; anything
    // else (escapes, UTF-8, and the error on broken UTF-8) is the library's.
    void text(const std::string &text) {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
                putText(QString::fromStdString(Json(text).dump()));
                return;
            }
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

    void spaces(int count) { m_sink.spaces(static_cast<std::size_t>(count)); }
    void put(char c) { m_sink.put(c); }
    void put(std::string_view ascii) { m_sink.put(ascii); }
    void putText(const QString &text) { m_sink.putText(text); }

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

}  // namespace

QString indentedJsonText(const nlohmann::ordered_json &value) {
    try {
        Measure measure;
        Writer<Measure>(measure).value(value, 0);
        QString out(static_cast<qsizetype>(measure.size), Qt::Uninitialized);
        Fill fill{reinterpret_cast<char16_t *>(out.data())};
        Writer<Fill>(fill).value(value, 0);
        return out;
    } catch (const BinaryValue &) {
        return QString::fromStdString(value.dump(kIndentStep));
    }
}
