/*
 * Reads ProxyData from JSON while tolerating loosely typed flags. When both flags are boolean,
 * null or absent, the common transfer-record reader reads the object as it is. Otherwise the flags
 * are removed from a copy, the rest is read strictly, and the flags are read from the original
 * with jsonToBool.
 */
#include "data/remote/proxy/proxy_data.h"

#include "data/network/mappers/json_readers.h"

std::optional<bool> jsonToBool(const nlohmann::ordered_json &value) {
    if (value.is_boolean()) return value.get<bool>();
    // Compared as a double, so 0 and 0.0 give false while 0.5 and -1 give true.
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        // " TRUE " gives true and "0" gives false; "yes" or "" gives nothing.
        const QString text = QString::fromStdString(value.get<std::string>()).trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
        if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    }
    return std::nullopt;
}

namespace {
// The order matters: index 0 fills vlessEnabled and index 1 fills shadowsocksEnabled below.
const char *const kFlags[] = {"vless_enabled", "shadowsocks_enabled"};

// The flags arrive as booleans, numbers or texts; only booleans (or null)
// can go through the common reader.
bool hasLenientFlag(const nlohmann::ordered_json &object) {
    for (const char *key : kFlags) {
        const auto *value = JsonReaders::member(object, key);
        if (value && !value->is_boolean()) return true;
    }
    return false;
}
}  // namespace

ProxyData ProxyData::fromJson(const nlohmann::ordered_json &object) {
    // requireObject throws for a non-object before either path is taken; on this path both flags
    // still go through the strict reader.
    if (!hasLenientFlag(JsonReaders::requireObject(object, recordName))) return TransferRecord::read<ProxyData>(object);
    // A copy, because the input is const and its original flag values are needed below.
    nlohmann::ordered_json strict = object;
    // Erasing a missing key does nothing.
    for (const char *key : kFlags) strict.erase(key);
    ProxyData data = TransferRecord::read<ProxyData>(strict);
    const auto flag = [&](const char *key) {
        const auto *value = JsonReaders::member(object, key);
        // On this path a boolean flag is also re-read by jsonToBool, which returns it unchanged;
        // "vless_enabled": "1" gives true, "maybe" gives nothing and never throws.
        return value ? jsonToBool(*value) : std::nullopt;
    };
    data.vlessEnabled = flag(kFlags[0]);
    data.shadowsocksEnabled = flag(kFlags[1]);
    return data;
}
