/*
 * Runs the two-pass writer over the whole value from indent 0; when it meets a binary value, it
 * falls back to the library's dump with the same step.
 */
#include "universal_app_tavrinor/vpn/indented_json_text.h"

#include "universal_app_tavrinor/vpn/indented_json_writer.h"

QString indentedJsonText(const nlohmann::ordered_json &value) {
    using namespace indented_json;
    try {
        return writeTwice([&value](auto &writer) { writer.value(value, 0); });
    } catch (const BinaryValue &) {
        return QString::fromStdString(value.dump(kIndentStep));
    }
}
