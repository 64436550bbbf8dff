#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// Text form of a JSON value the way the application prints maps and lists in
// diagnostics: {key: value, ...}, [a, b], strings without quotes, null as "null"
// (base::jsonTextForm, which the share-link import prints with as well).
QString jsonDisplayText(const nlohmann::ordered_json &value);

// Order-insensitive deep equality of objects (lists stay ordered) and a hash
// consistent with it.
bool jsonDeepEquals(const nlohmann::ordered_json &a, const nlohmann::ordered_json &b);
std::size_t jsonDeepHash(const nlohmann::ordered_json &value);
