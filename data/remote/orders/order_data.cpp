/*
 * Converts one order object to and from JSON. The id, IP type and version and proxy count are read
 * as integers; the two dates and country_id are read as texts, and received as a boolean. The keys
 * are the same both ways, and toJson writes them in this order, since ordered_json keeps insertion
 * order.
 */
#include "data/remote/orders/order_data.h"

#include "data/network/mappers/json_readers.h"
#include "data/network/mappers/json_writers.h"

using namespace JsonReaders;

OrderData OrderData::fromJson(const nlohmann::ordered_json &object) {
    return OrderData{
        .id = readInt(object, "id"),
        .createDate = readText(object, "create_date"),
        .ipType = readInt(object, "ip_type"),
        .ipVersion = readInt(object, "ip_version"),
        .countryId = readText(object, "country_id"),
        .proxyCount = readInt(object, "proxy_count"),
        .earliestDateEnd = readText(object, "earliest_date_end"),
        .received = readBool(object, "received"),
    };
}

nlohmann::ordered_json OrderData::toJson() const {
    using JsonWriters::value;
    return {{"id", value(id)},
            {"create_date", value(createDate)},
            {"ip_type", value(ipType)},
            {"ip_version", value(ipVersion)},
            {"country_id", value(countryId)},
            {"proxy_count", value(proxyCount)},
            {"earliest_date_end", value(earliestDateEnd)},
            {"received", value(received)}};
}
