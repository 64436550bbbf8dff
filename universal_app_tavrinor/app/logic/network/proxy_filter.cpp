/*
 * Builds the proxy list's query map from a ProxyFilter. Small helpers turn a multi-choice into a
 * single code, map lists into JSON arrays, write an exclusion switch with its list, and write a
 * date range as two UTC texts. toParams calls them in a fixed order, so the keys come out in that
 * order.
 */
#include "universal_app_tavrinor/app/logic/network/proxy_filter.h"

#include <QSet>

namespace {

// The single chosen value's code, or nothing when none or several different
// ones are chosen.
template <typename E>
std::optional<qint64> singleCode(const QList<E> &chosen) {
    if (chosen.isEmpty()) return std::nullopt;
    // E.g. [v4, v4] gives v4's code, while [v4, v6] gives nothing and the key is left out.
    for (const E value : chosen)
        if (value != chosen.first()) return std::nullopt;
    return toInt(chosen.first());
}

template <typename T, typename Read>
nlohmann::ordered_json listOf(const QList<T> &items, Read read) {
    auto list = nlohmann::ordered_json::array();
    for (const T &item : items) list.push_back(read(item));
    return list;
}

// The switch, then the list under the key the switch selects.
void putExcludable(QueryMap &params, const char *name, bool exclude, nlohmann::ordered_json list) {
    const std::string key(name);
    // E.g. countries with exclude on gives "exclude_countries": true and then "countries_exclude":
    // [...]; with it off, "exclude_countries": false and then "countries": [...].
    params["exclude_" + key] = exclude;
    params[exclude ? key + "_exclude" : key] = std::move(list);
}

void putRange(QueryMap &params, const char *prefix, const std::optional<DateTimeRange> &range) {
    // An absent range adds no key at all.
    if (!range) return;
    const std::string key(prefix);
    params[key + "_from"] = ProxyFilter::utcText(range->start).toStdString();
    params[key + "_to"] = ProxyFilter::utcText(range->end).toStdString();
}

std::string text(const QString &value) { return value.toStdString(); }
// The identity mapping, used for the lists that are already numbers (ids, ports, orders).
qint64 same(qint64 value) { return value; }

}  // namespace

QString ProxyFilter::utcText(const QDateTime &moment) { return moment.toUTC().toString(Qt::ISODateWithMs); }

QueryMap ProxyFilter::toParams() const {
    QueryMap params = QueryMap::object();
    params["status"] = text(payload(status).status);
    if (const auto code = singleCode(ipVersions)) params["ip_version"] = *code;
    if (const auto code = singleCode(ipTypes)) params["ip_type"] = *code;
    if (!ids.isEmpty()) params["ids"] = listOf(ids, same);
    if (!ips.isEmpty()) params["ips"] = listOf(ips, text);
    if (!ports.isEmpty()) params["ports"] = listOf(ports, same);
    if (!countries.isEmpty())
        putExcludable(params, "countries", excludeCountries,
                      listOf(countries, [](const CountryModel &c) { return text(c.code); }));
    if (!orders.isEmpty()) putExcludable(params, "orders", excludeOrders, listOf(orders, same));
    if (!tags.isEmpty())
        putExcludable(params, "tags", excludeTags, listOf(tags, [](const TagsModel &t) { return t.id; }));
    if (!accessIps.isEmpty())
        putExcludable(params, "access_ips", excludeAccessIps,
                      listOf(accessIps, [](const AccessIpModel &a) { return a.id; }));
    // The end-date range is written before the created range, under the "start_date" prefix.
    putRange(params, "end_date", endRange);
    putRange(params, "start_date", createdRange);
    return params;
}
