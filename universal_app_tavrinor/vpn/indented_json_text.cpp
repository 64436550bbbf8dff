#include "universal_app_tavrinor/vpn/indented_json_text.h"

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
                m_out.append(value.get<bool>() ? QLatin1String("true") : QLatin1String("false"));
                return;
            case Json::value_t::null:
                m_out.append(QLatin1String("null"));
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
                m_out.append(QString::fromStdString(value.dump()));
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
            m_out.append(QLatin1String("{}"));
            return;
        }
        m_out.append(QLatin1String("{\n"));
        bool first = true;
        for (const auto &[key, member] : members) {
            if (!first) m_out.append(QLatin1String(",\n"));
            first = false;
            spaces(indent + kIndentStep);
            text(key);
            m_out.append(QLatin1String(": "));
            this->value(member, indent + kIndentStep);
        }
        m_out.append(QLatin1Char('\n'));
        spaces(indent);
        m_out.append(QLatin1Char('}'));
    }

    void array(const Json &value, int indent) {
        const auto &elements = value.get_ref<const Json::array_t &>();
        if (elements.empty()) {
            m_out.append(QLatin1String("[]"));
            return;
        }
        m_out.append(QLatin1String("[\n"));
        bool first = true;
        for (const Json &element : elements) {
            if (!first) m_out.append(QLatin1String(",\n"));
            first = false;
            spaces(indent + kIndentStep);
            this->value(element, indent + kIndentStep);
        }
        m_out.append(QLatin1Char('\n'));
        spaces(indent);
        m_out.append(QLatin1Char(']'));
    }

    // Printable ASCII without quote or backslash is written as it is; anything
    // else (escapes, UTF-8, and the error on broken UTF-8) is the library's.
    void text(const std::string &text) {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
                m_out.append(QString::fromStdString(Json(text).dump()));
                return;
            }
        }
        m_out.append(QLatin1Char('"'));
        m_out.append(QLatin1String(text.data(), static_cast<qsizetype>(text.size())));
        m_out.append(QLatin1Char('"'));
    }

    template <typename Integer>
    void integer(Integer number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        m_out.append(QLatin1String(digits, static_cast<qsizetype>(end - digits)));
    }

    void spaces(int count) {
        if (m_spaces.size() < static_cast<std::size_t>(count))
            m_spaces.resize(static_cast<std::size_t>(count) * 2, ' ');
        m_out.append(QLatin1String(m_spaces.data(), count));
    }

    QString &m_out;
    std::string m_spaces = std::string(64, ' ');
};

}  // namespace

QString indentedJsonText(const nlohmann::ordered_json &value) {
    QString out;
    try {
        Writer(out).value(value, 0);
    } catch (const BinaryValue &) {
        return QString::fromStdString(value.dump(kIndentStep));
    }
    return out;
}
