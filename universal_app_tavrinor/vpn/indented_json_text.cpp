#include "universal_app_tavrinor/vpn/indented_json_text.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kIndentStep = 2;

struct BinaryValue {};

class Writer {
public:
    explicit Writer(QString &out) : m_out(out) {}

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

    void spaces(int count) {
        char16_t *at = room(static_cast<std::size_t>(count));
        std::fill(at, at + count, u' ');
        m_used += static_cast<std::size_t>(count);
    }

    void put(char c) {
        *room(1) = static_cast<unsigned char>(c);
        ++m_used;
    }

    // ASCII (the callers make sure), widened in place.
    void put(std::string_view ascii) {
        char16_t *at = room(ascii.size());
        for (const char c : ascii) *at++ = static_cast<unsigned char>(c);
        m_used += ascii.size();
    }

    void putText(const QString &text) {
        const auto size = static_cast<std::size_t>(text.size());
        std::copy_n(reinterpret_cast<const char16_t *>(text.constData()), size, room(size));
        m_used += size;
    }

    // Where the next `count` characters go. The text is written into a buffer
    // that grows by doubling, not appended to piece by piece.
    char16_t *room(std::size_t count) {
        if (m_used + count > static_cast<std::size_t>(m_out.size())) {
            m_out.resize(static_cast<qsizetype>(std::max<std::size_t>((m_used + count) * 2, 4096)));
            m_data = reinterpret_cast<char16_t *>(m_out.data());
        }
        return m_data + m_used;
    }

public:
    void finish() {
        m_out.truncate(static_cast<qsizetype>(m_used));
        m_out.squeeze();
    }

private:
    QString &m_out;
    char16_t *m_data = nullptr;
    std::size_t m_used = 0;
};

}  // namespace

QString indentedJsonText(const nlohmann::ordered_json &value) {
    QString out;
    try {
        Writer writer(out);
        writer.value(value, 0);
        writer.finish();
    } catch (const BinaryValue &) {
        return QString::fromStdString(value.dump(kIndentStep));
    }
    return out;
}
