#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// The value as dump(2) writes it (two spaces per level, non-ASCII text as it
// is, the same escapes and the same errors), written straight into a QString:
// no UTF-8 copy of a profile of megabytes to convert afterwards, and plain
// texts copied whole instead of character by character.
QString indentedJsonText(const nlohmann::ordered_json &value);
